#ifndef STOREPACKAGEGLOBALS_H
#define STOREPACKAGEGLOBALS_H

#include <QString>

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

// Sets StorePageFolder from the board field: /data/flash/vq_book/ on the
// S3C2416 board, /root/flash/vq_book/ otherwise.
void initStorePageFolder(const SystemStatusInfo &info);
// Copies the path into StorePageFilePath; false (and the buffer unchanged)
// when it does not fit.
bool setStorePageFilePath(const QString &path);

#endif // STOREPACKAGEGLOBALS_H
