/*
 * Running the command only raises a flag on the reader; the parameter is ignored.
 */
#include "RtfSpecialCommand.h"

#include "RtfReader.h"

void RtfSpecialCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    reader.starPending = true;
}
