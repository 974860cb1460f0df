#ifndef RTFNUMBERINGCOMMAND_H
#define RTFNUMBERINGCOMMAND_H

#include "RtfCommand.h"
#include "RtfParagraphNumbering.h"

// A keyword of a paragraph numbering group: the kind of numbering, the
// style of its numbers or its first number.
class RtfNumberingCommand : public RtfCommand {
public:
    explicit RtfNumberingCommand(RtfNumberingProperty property) : property(property) {}

    void run(RtfReader &reader, std::optional<int> parameter) const override;

private:
    const RtfNumberingProperty property;
};

#endif // RTFNUMBERINGCOMMAND_H
