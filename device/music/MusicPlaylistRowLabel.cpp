/*
 * Builds a row from two child labels that the row owns; the folder line starts at y 26,
 * overlapping the 29-pixel name line by 3.
 */
#include "MusicPlaylistRowLabel.h"

#include "DeviceFont.h"

MusicPlaylistRowLabel::MusicPlaylistRowLabel(QWidget *parent, const QString &family)
    : QLabel(parent), nameLine(new QLabel(this)), folderLine(new QLabel(this)) {
    nameLine->setGeometry(0, 0, 365, 29);
    nameLine->setFont(deviceFont(family, 18));
    folderLine->setGeometry(0, 26, 365, 24);
    folderLine->setFont(deviceFont(family, 16));
}
