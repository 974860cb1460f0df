#ifndef RTFDESTINATIONCOMMAND_H
#define RTFDESTINATIONCOMMAND_H

#include "RtfCommand.h"

#include "RtfReader.h"

// Makes the current group a destination of its own.
class RtfDestinationCommand : public RtfCommand {
public:
    explicit RtfDestinationCommand(RtfDestination destination) : destination(destination) {}

    void run(RtfReader &reader, std::optional<int> parameter) const override;

private:
    const RtfDestination destination;
};

#endif // RTFDESTINATIONCOMMAND_H
