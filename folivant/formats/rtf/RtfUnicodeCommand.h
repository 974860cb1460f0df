#ifndef RTFUNICODECOMMAND_H
#define RTFUNICODECOMMAND_H

#include "RtfCommand.h"

// A Unicode character by its number; without a number nothing.
class RtfUnicodeCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFUNICODECOMMAND_H
