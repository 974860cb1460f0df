#include "RtfDestinationCommand.h"

#include "RtfReader.h"

void RtfDestinationCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    if (reader.groupState.destination != destination) {
        reader.groupState.destination = destination;
        if (destination == DEST_PICTURE) {
            reader.groupState.inPictureData = true;
        }
        reader.handleDestinationChange(destination, true);
    }
}
