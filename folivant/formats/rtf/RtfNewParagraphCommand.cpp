/*
 * Leaves the break to the reader, which may stop there.
 */
#include "RtfNewParagraphCommand.h"

#include "RtfReader.h"

void RtfNewParagraphCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    reader.breakParagraph();
}
