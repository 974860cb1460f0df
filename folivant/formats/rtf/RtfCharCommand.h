#ifndef RTFCHARCOMMAND_H
#define RTFCHARCOMMAND_H

#include "RtfCommand.h"

#include <string>

// A keyword that stands for a fixed text, given as UTF-8.
class RtfCharCommand : public RtfCommand {
public:
    explicit RtfCharCommand(const std::string &text) : text(text) {}

    void run(RtfReader &reader, std::optional<int> parameter) const override;

private:
    const std::string text;
};

#endif // RTFCHARCOMMAND_H
