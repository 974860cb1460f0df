/*
 * Clears bold, italic and underline and brings the default size back. Each value is stored before
 * its handler runs, so a handler that reads the group state sees the new one.
 */
#include "RtfFontResetCommand.h"

#include "RtfReader.h"

void RtfFontResetCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    RtfGroupState &state = reader.groupState;
    if (state.bold) {
        state.bold = false;
        reader.handleFontPropertyChange(PROP_BOLD);
    }
    if (state.italic) {
        state.italic = false;
        reader.handleFontPropertyChange(PROP_ITALIC);
    }
    if (state.underline) {
        state.underline = false;
        reader.handleFontPropertyChange(PROP_UNDERLINE);
    }
    if (state.fontSize != RtfGroupState::DefaultFontSize) {
        state.fontSize = RtfGroupState::DefaultFontSize;
        reader.handleFontSizeChange();
    }
}
