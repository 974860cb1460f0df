#include "RtfUnicodeCommand.h"

#include "RtfReader.h"

void RtfUnicodeCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    if (parameter.has_value()) {
        reader.deliverUnicode(*parameter);
    }
}
