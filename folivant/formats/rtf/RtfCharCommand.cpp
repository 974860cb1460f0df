/*
 * Hands the fixed text over as UTF-8, which needs no conversion.
 */
#include "RtfCharCommand.h"

#include "RtfReader.h"

void RtfCharCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    reader.deliverText(text.data(), text.size(), false);
}
