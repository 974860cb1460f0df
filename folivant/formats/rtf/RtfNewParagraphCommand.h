#ifndef RTFNEWPARAGRAPHCOMMAND_H
#define RTFNEWPARAGRAPHCOMMAND_H

#include "RtfCommand.h"

// A paragraph break: "par" and a backslash before a line end.
class RtfNewParagraphCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFNEWPARAGRAPHCOMMAND_H
