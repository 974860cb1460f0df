#include "CoverDatabaseCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DeviceRoot.h"
#include "FileSystemFlush.h"
#include "FrameStorageEvents.h"
#include "RecordPaths.h"
#include "SystemStatusInfo.h"

namespace {

// Copies a file (through a temporary file beside the target, so that a cut
// leaves no half database) or a folder with its contents.
bool coverCheckCopyEntry(const QString &source, const QString &target) {
    const QFileInfo info(source);
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir().mkpath(target)) {
            return false;
        }
        bool all = true;
        const QStringList names =
            QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            all = coverCheckCopyEntry(source + QLatin1Char('/') + name,
                                      target + QLatin1Char('/') + name) &&
                  all;
        }
        return all;
    }
    return QFile::copy(source, target);
}

// The copies made go to the storage by a flush asked for, run off the GUI
// thread: the check runs as a shelf opens, and beside a busy writer a flush
// takes seconds. A check that copied nothing wrote nothing to flush.
void coverCheckFlush(int copied) {
    if (copied > 0) {
        FileSystemFlush::request();
    }
}

QString coverCheckHost(const QString &devicePath) {
    return QString::fromStdString(DeviceRoot::map(devicePath.toStdString()));
}

} // namespace

const QStringList &CoverDatabaseCheck::databaseNames() {
    static const QStringList names{
        QStringLiteral("bookcover.db"), QStringLiteral("newspapercover.db"),
        QStringLiteral("financecover.db"), QStringLiteral("lifecover.db")};
    return names;
}

int CoverDatabaseCheck::checkStorage(const QString &mountPoint) {
    const QString masters = RecordPaths::factoryCovers();
    const QString folder = coverCheckHost(mountPoint) + QStringLiteral("/quillocover");
    int copied = 0;
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        const QStringList names = QDir(masters).entryList(
            {QStringLiteral("*.db")},
            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive);
        for (const QString &name : names) {
            if (name.endsWith(QLatin1String(".db")) &&
                coverCheckCopyEntry(masters + QLatin1Char('/') + name,
                                    folder + QLatin1Char('/') + name)) {
                ++copied;
            }
        }
        coverCheckFlush(copied);
        return copied;
    }
    for (const QString &name : databaseNames()) {
        const QString target = folder + QLatin1Char('/') + name;
        // A name that is there as a file or a folder counts as present.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            continue;
        }
        if (coverCheckCopyEntry(masters + QLatin1Char('/') + name, target)) {
            ++copied;
        }
    }
    coverCheckFlush(copied);
    return copied;
}

void CoverDatabaseCheck::check(bool cardPresent, int flashEnable) {
    if (cardPresent) {
        checkStorage(QString::fromStdString(DeviceRoot::sdCardMountPoint()));
    }
    if (flashEnable == 1) {
        checkStorage(QString::fromStdString(DeviceRoot::flashMountPoint()));
    }
}

void ensureCoverDatabases() {
    CoverDatabaseCheck::check(SdCardnotPluginFlag == 0, systemStatusInfo.FLASH_ENABLE);
}
