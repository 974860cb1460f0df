/*
 * Numbering keywords count only inside a numbering group; without a number, 1 is passed.
 */
#include "RtfNumberingCommand.h"

#include "RtfReader.h"

void RtfNumberingCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    if (reader.groupState.destination == DEST_NUMBERING) {
        reader.numbering.setProperty(property, parameter.value_or(1));
    }
}
