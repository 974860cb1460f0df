/*
 * Switches the current group to a destination and reports it, doing nothing when the group is
 * already there, so a repeated keyword neither restarts a numbering description nor reports twice.
 */
#include "RtfDestinationCommand.h"

#include "RtfReader.h"

void RtfDestinationCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    if (reader.groupState.destination != destination) {
        reader.groupState.destination = destination;
        if (destination == DEST_PICTURE) {
            reader.groupState.inPictureData = true;
        } else if (destination == DEST_NUMBERING) {
            reader.numbering.startDescription();
        } else if (destination == DEST_NUMBER_TEXT) {
            reader.numbering.markNumberGiven();
        }
        reader.handleDestinationChange(destination, true);
    }
}
