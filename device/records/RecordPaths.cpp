#include "RecordPaths.h"

#include "DevicePaths.h"
#include "DeviceRoot.h"

QString RecordPaths::etc(const QString &name) {
    return QString::fromStdString(DeviceRoot::dataEtc()) + QLatin1Char('/') + name;
}

QString RecordPaths::systemInfo() {
    return etc(QStringLiteral("systeminfo"));
}

QString RecordPaths::defaultSystemInfo() {
    return etc(QStringLiteral("defaultsysinfo"));
}

QString RecordPaths::fileOpenInfo() {
    return etc(QStringLiteral("fileopeninfo"));
}

QString RecordPaths::bookmarksInfo() {
    return etc(QStringLiteral("bookmarksinfo"));
}

QString RecordPaths::recentFileInfo() {
    return etc(QStringLiteral("recentfileinfo"));
}

QString RecordPaths::favouritesFileInfo() {
    return etc(QStringLiteral("favouritesfileinfo"));
}

QString RecordPaths::fileTimeInfo() {
    return etc(QStringLiteral("filetimeinfo"));
}

QString RecordPaths::latestFileInfo() {
    return etc(QStringLiteral("latestfileinfo"));
}

QString RecordPaths::packageList() {
    return QString::fromStdString(DeviceRoot::temporary()) + QStringLiteral("/vqkfilelist");
}

QString RecordPaths::sdCard() {
    return QString::fromStdString(DeviceRoot::sdCard());
}

QString RecordPaths::flash() {
    return QString::fromStdString(DeviceRoot::flash());
}

QString RecordPaths::booksDatabase() {
    return categoryDatabase(QStringLiteral("books.db"));
}

QString RecordPaths::categoryDatabase(const QString &name) {
    return QString::fromStdString(DevicePaths::booksDatabaseFolder()) + QLatin1Char('/') + name;
}

QString RecordPaths::factoryCovers() {
    return QString::fromStdString(DevicePaths::factoryCovers());
}
