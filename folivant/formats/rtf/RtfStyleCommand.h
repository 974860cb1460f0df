#ifndef RTFSTYLECOMMAND_H
#define RTFSTYLECOMMAND_H

#include "RtfCommand.h"

// A style number: styles are not applied.
class RtfStyleCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFSTYLECOMMAND_H
