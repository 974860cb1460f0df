/*
 * Passes a code page on only when the keyword carries a number.
 */
#include "RtfCodepageCommand.h"

#include "RtfReader.h"

void RtfCodepageCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    if (parameter.has_value()) {
        reader.handleCodePage(*parameter);
    }
}
