#ifndef STOREAUTODOWNLOADER_H
#define STOREAUTODOWNLOADER_H

#include "AutoDownloadServices.h"

class rtcDnldFunc;

// The automatic download screen's downloader over the store's batch
// download: the list of the items bought for this reader and not yet on
// it, fetched from the store server, and one transfer at a time. Each item
// ends in signalDownloadFinish(item, 2 or 3) exactly once.
class StoreAutoDownloader : public AutoDownloader {
    Q_OBJECT

public:
    explicit StoreAutoDownloader(QObject *parent = nullptr);
    ~StoreAutoDownloader() override;

    int fetchDownloadList() override;
    QString itemName(int item) const override;
    int itemState(int item) const override;
    void startDownloadItem(int item) override;

private:
    rtcDnldFunc *engine;
    int count = 0;
};

#endif // STOREAUTODOWNLOADER_H
