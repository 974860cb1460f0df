#include "RtfStyleCommand.h"

#include "RtfReader.h"

void RtfStyleCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)reader;
    (void)parameter;
}
