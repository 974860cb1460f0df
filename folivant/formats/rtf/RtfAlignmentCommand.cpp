#include "RtfAlignmentCommand.h"

#include "RtfReader.h"

void RtfAlignmentCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    if (reader.groupState.alignment != alignment) {
        reader.groupState.alignment = alignment;
        reader.handleAlignmentChange();
    }
}
