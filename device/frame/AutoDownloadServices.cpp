#include "AutoDownloadServices.h"

AutoDownloadWifi::~AutoDownloadWifi() = default;

AutoDownloader::AutoDownloader(QObject *parent) : QObject(parent) {}

AutoDownloader::~AutoDownloader() = default;
