#ifndef RTFCOMMAND_H
#define RTFCOMMAND_H

#include <optional>

class RtfReader;

// What one keyword of the keyword table does to the reader. Commands are
// made once, shared by every reader and never freed.
class RtfCommand {
public:
    RtfCommand() = default;
    RtfCommand(const RtfCommand &) = delete;
    RtfCommand &operator=(const RtfCommand &) = delete;
    virtual ~RtfCommand();

    // parameter: the keyword's number, absent when it had none.
    virtual void run(RtfReader &reader, std::optional<int> parameter) const = 0;
};

#endif // RTFCOMMAND_H
