#ifndef FREESPACE_H
#define FREESPACE_H

#include <QtGlobal>

// The storages that downloads go to.
enum FreeSpaceStorage { FreeSpaceSdCard = 0, FreeSpaceFlash = 1 };

// Free space of a storage in KB (the card's or the internal flash's mount
// point, through the board's storage service): what a user may still write,
// as "df -k" shows it; -1 when the storage is unknown or cannot be read.
qint64 getFreeSpaceKB(int storage);

#endif // FREESPACE_H
