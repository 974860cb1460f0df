// The record files of /data/etc as a card, a crash or another program may
// leave them: the file index, the bookmark list, the recent books, the
// favourites, the folder stamps, the settings and the latest-book file, each
// a part of the untrusted input, walked by the readers the screens call.
#include "../support/DeviceFuzz.h"

#include "BookMarkInfo.h"
#include "BookMarkInfoHandle.h"
#include "FavouriteFileInfoHandle.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FileTimeInfoHandle.h"
#include "InfoLines.h"
#include "RecentFileInfoHandle.h"
#include "RecordPaths.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each run lays the input out as seven record files, walks each one line by line, then calls the
// record handlers on them. The files must be in place before the handlers run, since a call such
// as countRecentFiles is given no path. Nearly all results are dropped: a run passes when the
// calls return and the checks on line and bookmark counts hold.
void writeRecordFile(const QString &path, const std::string &bytes) {
    QFile file(path);
    // Truncate drops the old content, so an empty part gives an empty file. When the open fails
    // nothing is written and the run goes on.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes.data(), qint64(bytes.size()));
    }
}

// Counts its reads against the lines held, so a reader that stops advancing fails the check
// instead of looping for ever: with three lines, a fourth pass trips it.
void walkInfoLines(const QString &path) {
    InfoLines info(path);
    int read = 0;
    while (!info.atEnd()) {
        info.readLine();
        deviceFuzzCheck(++read <= info.lines().size());
    }
    // One read beyond the end on purpose. When atEnd() holds from the start, this is the only read
    // the file gets.
    info.readLine();
    // Each of the next calls gets a fresh InfoLines, so neither depends on the position the loop
    // above has left.
    InfoLines(path).withoutRecords(QString::fromStdString(DeviceRoot::sdCardMountPoint()) +
                                       QStringLiteral(""),
                                   QStringLiteral("novel.txt"), 2);
    QStringList paths;
    InfoLines(path).collectNameMatches(QStringLiteral("a"), 4, paths);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    deviceFuzzRoot();
    // Clearing first keeps files left by the previous input from influencing this one.
    clearDeviceFuzzFolder(DeviceRoot::dataFolder() + "/etc");
    const std::vector<std::string> parts = deviceFuzzParts(data, size, 7);
    // The order fixes which part lands in which file: part 0 is the file open info, part 6 the
    // latest file info. Reordering changes what a kept input exercises, and another entry needs a
    // higher part count above, because parts is indexed without a check.
    const QStringList files = {RecordPaths::fileOpenInfo(),   RecordPaths::bookmarksInfo(),
                               RecordPaths::recentFileInfo(), RecordPaths::favouritesFileInfo(),
                               RecordPaths::fileTimeInfo(),   RecordPaths::systemInfo(),
                               RecordPaths::latestFileInfo()};
    for (int i = 0; i < files.size(); ++i) {
        writeRecordFile(files[i], parts[size_t(i)]);
        walkInfoLines(files[i]);
    }

    FileOpenInfoCategory categories[FileOpenInfoCategoryCount];
    for (int i = 0; i < FileOpenInfoCategoryCount; ++i) {
        // Only the name is filled in before the counting call; the other fields stay as
        // constructed.
        categories[i].name = fileOpenInfoCategories[i].name;
    }
    fileOpenInfoHandle.readFileOpenInfoCounts(categories);
    // Runs over the section count, not the category count, yet indexes the same array, so the
    // section count must not exceed the category count.
    for (int i = 0; i < FileOpenInfoSectionCount; ++i) {
        const QString &name = categories[i].name;
        QList<FileInfoRecord> records;
        fileOpenInfoHandle.readFileOpenInfoSection(records, name);
        records.clear();
        fileOpenInfoHandle.readFileOpenInfoPage(records, name, 2, 9);
        FileInfoRecord record;
        fileOpenInfoHandle.readFileOpenInfoLineAt(record, name, 1);
        fileOpenInfoHandle.findFileOpenInfoEntryByText(record, QStringLiteral("a"), name);
        // Asks about whatever the two lookups above left in the record, which may be an entry from
        // the input.
        fileOpenInfoHandle.containsFileOpenInfoEntry(record);
        QStringList paths;
        fileOpenInfoHandle.searchFileOpenInfoSection(name, QStringLiteral("a"), paths);
    }
    fileOpenInfoHandle.readValueAfterKeyLine(RecordPaths::latestFileInfo(), QStringLiteral("BOOK"));

    const int count = bookMarkInfoHandle.countBookmarksOfBook(QStringLiteral("novel"));
    deviceFuzzCheck(count >= 0);
    BookmarkSectionInfo section;
    bookMarkInfoHandle.readBookmarkSection(section, 1);
    QList<BookMarkInfo> bookmarks;
    bookMarkInfoHandle.readBookmarkPage(bookmarks, QStringLiteral("novel"), 1);
    BookMarkInfo bookmark;
    FileInfoRecord entry;
    bookMarkInfoHandle.readBookmarkRecord(bookmark, QStringLiteral("novel"), entry, 1);
    // This list is never cleared: the bookmark, recent and favourite searches below all receive it
    // with whatever earlier calls put there.
    QStringList paths;
    bookMarkInfoHandle.readBookmarkBookPaths(paths, 1);
    bookMarkInfoHandle.searchBookmarkGroups(QStringLiteral("a"), paths);

    FileInfoRecord firstFive[5];
    recentFileInfoHandle.countRecentFiles(firstFive);
    FileInfoRecord recent;
    recentFileInfoHandle.readRecentFileRecord(recent, 1);
    // Searches with the record just read, so the name looked up can come from the file itself.
    recentFileInfoHandle.findRecentFileByName(recent);
    recentFileInfoHandle.searchRecentFiles(QStringLiteral("a"), paths);

    int favourites = 0;
    favouriteFileInfoHandle.countFavouriteFiles(favourites);
    FileInfoRecord favourite;
    favouriteFileInfoHandle.readFavouriteFileRecord(favourite, 1);
    favouriteFileInfoHandle.findFavouriteFile(favourite);
    favouriteFileInfoHandle.searchFavouriteFiles(QStringLiteral("a"), paths);

    QString stamp;
    fileTimeInfoHandle.readFileTimeInfo(
        QString::fromStdString(DeviceRoot::sdCardMountPoint()) + QStringLiteral(""), stamp);

    SystemStatusInfo info;
    systemStatusInfoHandle.ReadSystemStatusInfo(info);
    QString value;
    systemStatusInfoHandle.readSystemInfoValue(QStringLiteral("LANGUAGE"), value);
    return 0;
}
