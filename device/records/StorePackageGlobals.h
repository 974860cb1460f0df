#ifndef STOREPACKAGEGLOBALS_H
#define STOREPACKAGEGLOBALS_H

#include <QString>
#include <QtGlobal>

struct SystemStatusInfo;

// The state that opening a store package shares with the store: the store's
// entry flag, the page file a new store page loads, and the package whose
// pages are shown. The screen-status stack and the key-handler lock are the
// frame's (ScreenStatus, MainTimer).
extern int StoreOnlineFlag;
extern QString CurrentPackagePath;
extern QString StorePageText;
extern int LzopExtractState;
// At most 255 bytes, as the store page loads it.
constexpr int StorePageFilePathSize = 256;
extern char StorePageFilePath[StorePageFilePathSize];
// The store-package work folder, with its trailing "/".
extern QString StorePageFolder;

// The most a package's cover may take on the storage: a picture of the
// panel's 600 x 800 pixels in the widest form of any format the device
// shows (a PNG of 16-bit RGBA, 8 bytes a pixel and a filter byte a row,
// stored without compression), with room for headers and metadata. A
// package that claims more is refused before anything is written.
constexpr qint64 StorePackageCoverLimit = 600LL * 800 * 8 + 800 + 64 * 1024;
// Whether the storage holding the host folder has room for the bytes (as
// the board's storage service counts it); true when that is unknown.
bool storePackageHasRoom(const QString &folder, qint64 bytes);

// Sets StorePageFolder from the board field: /data/flash/vq_book/ on the
// S3C2416 board, /root/flash/vq_book/ otherwise.
void initStorePageFolder(const SystemStatusInfo &info);
// Copies the path into StorePageFilePath; false (and the buffer unchanged)
// when it does not fit.
bool setStorePageFilePath(const QString &path);

#endif // STOREPACKAGEGLOBALS_H
