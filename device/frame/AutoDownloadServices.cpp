/*
 * Both installation points start out empty, and the interfaces' destructors are defined here.
 */
#include "AutoDownloadServices.h"

AutoDownloadWifi *AutoDownloadWifi::installed = nullptr;
std::function<AutoDownloader *()> AutoDownloader::make;

AutoDownloadWifi::~AutoDownloadWifi() = default;

AutoDownloader::AutoDownloader(QObject *parent) : QObject(parent) {}

AutoDownloader::~AutoDownloader() = default;
