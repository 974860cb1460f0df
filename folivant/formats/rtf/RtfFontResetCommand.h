#ifndef RTFFONTRESETCOMMAND_H
#define RTFFONTRESETCOMMAND_H

#include "RtfCommand.h"

// Switches bold, italic and underline off.
class RtfFontResetCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFFONTRESETCOMMAND_H
