#ifndef RTFSPECIALCOMMAND_H
#define RTFSPECIALCOMMAND_H

#include "RtfCommand.h"

// The star: the next keyword, when unknown, makes its group ignored.
class RtfSpecialCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFSPECIALCOMMAND_H
