/*
 * Works out on or off from the keyword and its number, then stores and reports it only when the
 * flag really changes, the flag first.
 */
#include "RtfFontPropertyCommand.h"

#include "RtfReader.h"

void RtfFontPropertyCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    const bool on = !switchesOff && (!parameter.has_value() || *parameter != 0);
    bool &flag = property == PROP_BOLD     ? reader.groupState.bold
                 : property == PROP_ITALIC ? reader.groupState.italic
                                           : reader.groupState.underline;
    if (flag != on) {
        flag = on;
        reader.handleFontPropertyChange(property);
    }
}
