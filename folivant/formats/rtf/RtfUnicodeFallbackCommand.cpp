#include "RtfUnicodeFallbackCommand.h"

#include "RtfReader.h"

void RtfUnicodeFallbackCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    if (parameter.has_value()) {
        const int count = *parameter;
        reader.groupState.unicodeFallbackCount =
            count < 0
                ? 0
                : (count > RtfReader::MaxUnicodeFallbackCount ? RtfReader::MaxUnicodeFallbackCount
                                                              : count);
    }
}
