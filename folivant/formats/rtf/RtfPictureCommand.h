#ifndef RTFPICTURECOMMAND_H
#define RTFPICTURECOMMAND_H

#include "RtfCommand.h"

#include <string>

// Names the kind of the pictures that follow.
class RtfPictureCommand : public RtfCommand {
public:
    explicit RtfPictureCommand(const std::string &mimeType) : mimeType(mimeType) {}

    void run(RtfReader &reader, std::optional<int> parameter) const override;

private:
    const std::string mimeType;
};

#endif // RTFPICTURECOMMAND_H
