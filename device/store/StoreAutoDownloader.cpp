/*
 * Adapts the batch download engine to the AutoDownloader interface: the list is fetched first,
 * then names and states are read from the global table g_downloadItems, and the engine's finish
 * signal is passed on unchanged.
 */
#include "StoreAutoDownloader.h"

#include "rtcDnldFunc.h"

StoreAutoDownloader::StoreAutoDownloader(QObject *parent)
    : AutoDownloader(parent), engine(new rtcDnldFunc(nullptr)) {
    connect(engine, &rtcDnldFunc::signalDownloadFinish, this,
            &AutoDownloader::signalDownloadFinish);
}

// The engine is created without a parent, so it is deleted here.
StoreAutoDownloader::~StoreAutoDownloader() {
    delete engine;
}

int StoreAutoDownloader::fetchDownloadList() {
    count = engine->fetchDownloadList();
    return count;
}

// Before the first fetch count is 0, so any index yields an empty name.
QString StoreAutoDownloader::itemName(int item) const {
    return g_downloadItems != nullptr && item >= 0 && item < count ? g_downloadItems[item].fileName
                                                                   : QString();
}

int StoreAutoDownloader::itemState(int item) const {
    return g_downloadItems != nullptr && item >= 0 && item < count ? g_downloadItems[item].status
                                                                   : NotDownloaded;
}

void StoreAutoDownloader::startDownloadItem(int item) {
    engine->startDownloadItem(item);
}
