#ifndef RTFCODEPAGECOMMAND_H
#define RTFCODEPAGECOMMAND_H

#include "RtfCommand.h"

// The document's code page, reported when the keyword gives one.
class RtfCodepageCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFCODEPAGECOMMAND_H
