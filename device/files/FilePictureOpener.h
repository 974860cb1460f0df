#ifndef FILEPICTUREOPENER_H
#define FILEPICTUREOPENER_H

#include <QString>

// The file browser's picture opener: the single-picture view of a picture
// file (a device path) in place of the one before it. A picture larger
// than 2591 x 1943 is refused with the "Not support!" message (kind 16);
// false then.
bool openFilePicture(const QString &path);

constexpr int FilePictureMaximumWidth = 2591;
constexpr int FilePictureMaximumHeight = 1943;

#endif // FILEPICTUREOPENER_H
