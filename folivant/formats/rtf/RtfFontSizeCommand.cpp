/*
 * A missing, zero or negative size becomes the default of 24 half points; an unchanged size is not
 * reported.
 */
#include "RtfFontSizeCommand.h"

#include "RtfReader.h"

void RtfFontSizeCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    int size = parameter.value_or(RtfGroupState::DefaultFontSize);
    if (size <= 0) {
        size = RtfGroupState::DefaultFontSize;
    }
    if (reader.groupState.fontSize != size) {
        reader.groupState.fontSize = size;
        reader.handleFontSizeChange();
    }
}
