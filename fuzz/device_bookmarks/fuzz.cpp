// Bookmarks as a card brings them: a bookmark file beside its book, the
// bookmark list of /data/etc, and a position text, each a part of the
// untrusted input. Read by the reading window's bookmark checks and reload
// (for every kind of book), the bookmark screens' list and captions and the
// position parser.
#include "../support/DeviceFuzz.h"

#include "BookMarkDescription.h"
#include "BookMarkInfo.h"
#include "BookMarkInfoHandle.h"
#include "BookmarkFiles.h"
#include "FileInfoRecord.h"
#include "OpenEbook.h"
#include "PageViewState.h"
#include "ReadingBookmarks.h"
#include "ReadingWindowGlobals.h"
#include "RecordPaths.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<std::string> parts = deviceFuzzParts(data, size, 3);
    clearDeviceFuzzFolder(DeviceRoot::sdCardMountPoint() + "/books");
    clearDeviceFuzzFolder(DeviceRoot::dataFolder() + "/etc");
    writeDeviceFuzzFile(DeviceRoot::sdCardMountPoint() + "/books/novel.1.bmk", parts[0]);
    writeDeviceFuzzFile(DeviceRoot::sdCardMountPoint() + "/books/novel.txt", "text");
    writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/etc/bookmarksinfo", parts[1]);
    const QString position = QString::fromUtf8(parts[2].data(), int(parts[2].size()));

    const QString folder =
        QString::fromStdString(DeviceRoot::map(DeviceRoot::sdCardMountPoint() + "/books"));
    for (const int page : {1, 7, -1}) {
        bool opened = false;
        readingBookmarkFileMarksPage(folder, QStringLiteral("novel.txt"), page, opened);
        deviceFuzzCheck(opened);
    }

    for (int type = 0; type < 3; ++type) {
        OpenEbookPosition parsed;
        if (parseOpenEbookPosition(type, position, parsed) && type == 2) {
            deviceFuzzCheck(parsed.location.size() < position.size());
        }
        OpenBookPath = QString::fromStdString(DeviceRoot::sdCardMountPoint()) +
                       QStringLiteral("/books/novel.txt");
        OpenEbookType = type;
        reloadOpenBookBookmarks();
        deviceFuzzCheck(bookmarkCount >= 0 && bookmarkCount <= BookmarkSlots);
    }

    for (const BookmarkSectionInfo &section : BookmarkFiles::readSections()) {
        deviceFuzzCheck(section.count >= 0);
    }
    QList<BookMarkInfo> bookmarks;
    bookMarkInfoHandle.readBookmarkPage(bookmarks, QStringLiteral("novel"), 1);
    for (const BookMarkInfo &bookmark : bookmarks) {
        BookMarkDescription::bookmarkCaption(bookmark.fileName, bookmark.pages, bookmark.zoomsize);
    }
    BookMarkDescription::bookmarkCaption(QStringLiteral("novel.pdf"), position, position);
    BookMarkDescription::bookmarkCaption(QStringLiteral("novel.txt"), position, position);
    BookMarkDescription::bookmarkCaption(QStringLiteral("novel.epub"), position, position);
    return 0;
}
