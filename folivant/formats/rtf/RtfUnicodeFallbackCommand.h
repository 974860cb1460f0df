#ifndef RTFUNICODEFALLBACKCOMMAND_H
#define RTFUNICODEFALLBACKCOMMAND_H

#include "RtfCommand.h"

// How many characters stand in for each following Unicode character in
// this group.
class RtfUnicodeFallbackCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFUNICODEFALLBACKCOMMAND_H
