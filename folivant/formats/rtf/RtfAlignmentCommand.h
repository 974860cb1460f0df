#ifndef RTFALIGNMENTCOMMAND_H
#define RTFALIGNMENTCOMMAND_H

#include "RtfCommand.h"

// Sets the paragraph alignment (a text-model alignment code).
class RtfAlignmentCommand : public RtfCommand {
public:
    explicit RtfAlignmentCommand(int alignment) : alignment(alignment) {}

    void run(RtfReader &reader, std::optional<int> parameter) const override;

private:
    const int alignment;
};

#endif // RTFALIGNMENTCOMMAND_H
