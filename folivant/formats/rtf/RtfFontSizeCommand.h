#ifndef RTFFONTSIZECOMMAND_H
#define RTFFONTSIZECOMMAND_H

#include "RtfCommand.h"

// Sets the font size, in half points ("fs"); without a parameter the
// document's default size comes back.
class RtfFontSizeCommand : public RtfCommand {
public:
    void run(RtfReader &reader, std::optional<int> parameter) const override;
};

#endif // RTFFONTSIZECOMMAND_H
