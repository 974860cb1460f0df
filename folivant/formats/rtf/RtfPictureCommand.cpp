/*
 * Sets the type that closeGroup() hands on with a picture.
 */
#include "RtfPictureCommand.h"

#include "RtfReader.h"

void RtfPictureCommand::run(RtfReader &reader, std::optional<int> parameter) const {
    (void)parameter;
    reader.pictureMimeType = mimeType;
}
