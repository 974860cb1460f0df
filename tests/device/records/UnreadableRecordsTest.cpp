/*
 * Runs one edit after another on a record file whose mode is write-only, and checks that its bytes
 * come out unchanged. Each case pairs seed bytes with a lambda calling one editing method; the
 * loop writes the seed, takes away the read permission, runs the lambda while FileModesEnforced is
 * alive, then restores the mode and compares. The handles and the folder walker are built once and
 * shared by the cases, while the record file is made afresh and removed each time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "BookMarkInfoHandle.h"
#include "FavouriteFileInfoHandle.h"
#include "FileModesEnforced.h"
#include "FileOpenInfoHandle.h"
#include "FileTimeInfoHandle.h"
#include "FolderWalks.h"
#include "RecentFileInfoHandle.h"
#include "RecordPaths.h"
#include "RecordsTestRoot.h"
#include "SystemStatusInfoHandle.h"

// A record that is there but cannot be read is never rewritten from what
// little was read of it: every edit of every record leaves it as it was,
// whoever the program runs as.
TEST(UnreadableRecordsTest, EveryEditLeavesAnUnreadableRecordAsItWas) {
    RecordsTestRoot root;
    SystemStatusInfoHandle settings;
    FileOpenInfoHandle index;
    BookMarkInfoHandle bookmarks;
    RecentFileInfoHandle recent;
    FavouriteFileInfoHandle favourites;
    FileTimeInfoHandle times;
    FolderWalks walks;
    const QString books = RecordsTestRoot::card("/books");
    const QString bmk = books + "/novel.1.bmk";
    // No seed holds "new.txt", so an edit adding book would have to grow the record. The seeds of
    // the removal cases do hold "old.txt", so there is an entry to take out.
    const FileInfoRecord book{QStringLiteral("new.txt"), books, books, QStringLiteral("0")};
    const FileInfoRecord old{QStringLiteral("old.txt"), books, books, QStringLiteral("0")};
    const struct {
        const char *name;
        QString file;
        // Serves both as the seed and as the content expected after the edit.
        QByteArray bytes;
        std::function<void()> edit;
    } cases[] = {
        {"a setting", RecordPaths::systemInfo(), "Playmode\n1\n\n",
         [&] { settings.writeSystemInfoValue(QStringLiteral("Playmode"), QStringLiteral("2")); }},
        {"file index entry added", RecordPaths::fileOpenInfo(), "Books:\nBooksEnd:\n",
         [&] { index.addFileOpenInfoEntry(book, QStringLiteral("Books:")); }},
        {"file index entry removed", RecordPaths::fileOpenInfo(),
         (books + "\nold.txt\n" + books + "\n0\n").toUtf8(),
         [&] { index.removeFileOpenInfoEntry(old); }},
        {"file index value", RecordPaths::fileOpenInfo(), "Books:\n3\n",
         [&] {
             // The seed has 3 under "Books:", so a write that went through would show as a changed
             // byte.
             index.writeValueAfterKeyLine(RecordPaths::fileOpenInfo(), QStringLiteral("Books:"),
                                          QStringLiteral("4"));
         }},
        {"bookmark list entry added", RecordPaths::bookmarksInfo(), "novel\n1\n",
         [&] {
             bookmarks.prependBookmarkRecord(BookMarkInfo{books, QStringLiteral("novel.txt"),
                                                          QStringLiteral("3"), QStringLiteral("1"),
                                                          QStringLiteral("0"), QString()});
         }},
        {"bookmark list entry removed", RecordPaths::bookmarksInfo(),
         (books + "\nnovel.1.bmk\n1\n").toUtf8(),
         [&] { bookmarks.removeBookmarkRecord(books, QStringLiteral("novel.1.bmk")); }},
        {"bookmark file", bmk, (books + "\nnovel.txt\n12\n2\n").toUtf8(),
         [&] {
             // The first four fields repeat the four seeded lines; the "0" and the description
             // "new" are what the edit would bring in.
             BookMarkInfo mark{books,
                               QStringLiteral("novel.txt"),
                               QStringLiteral("12"),
                               QStringLiteral("2"),
                               QStringLiteral("0"),
                               QStringLiteral("new")};
             bookmarks.updateBmkFileDescription(
                 FileInfoRecord{QStringLiteral("novel.1.bmk"), books, books, QStringLiteral("0")},
                 mark);
         }},
        {"recent book added", RecordPaths::recentFileInfo(),
         (books + "\nold.txt\nunknown\n\n\n").toUtf8(), [&] { recent.addRecentFileRecord(book); }},
        {"recent book removed", RecordPaths::recentFileInfo(),
         (books + "\nold.txt\nunknown\n\n\n").toUtf8(), [&] { recent.removeRecentFile(old); }},
        {"recent books cleared", RecordPaths::recentFileInfo(),
         (books + "\nold.txt\nunknown\n\n\n").toUtf8(), [&] { recent.clearRecentFiles(); }},
        {"favourite added", RecordPaths::favouritesFileInfo(), (books + "\nold.txt\n\n\n").toUtf8(),
         [&] { favourites.addFavouriteFile(book); }},
        {"favourite removed", RecordPaths::favouritesFileInfo(),
         (books + "\nold.txt\n\n\n").toUtf8(), [&] { favourites.removeFavouriteFile(old); }},
        {"favourites cleared", RecordPaths::favouritesFileInfo(),
         (books + "\nold.txt\n\n\n").toUtf8(), [&] { favourites.clearFavouriteFiles(); }},
        {"folder stamp", RecordPaths::fileTimeInfo(), (books + "\n0\n1\n\n").toUtf8(),
         [&] { times.updateFileTimeInfo(books, QStringLiteral("2")); }},
        {"folder stamp removed", RecordPaths::fileTimeInfo(), (books + "\n0\n1\n\n").toUtf8(),
         [&] { times.removeFileTimeInfo(books); }},
        {"folder stamps pruned", RecordPaths::fileTimeInfo(), (books + "/gone\n0\n1\n\n").toUtf8(),
         [&] { times.pruneFileTimeInfo(); }},
        {"folder stamps cleared", RecordPaths::fileTimeInfo(), (books + "\n0\n1\n\n").toUtf8(),
         [&] { times.clearFileTimeInfo(); }},
        {"folder walk", RecordPaths::fileTimeInfo(), (books + "\n0\n1\n\n").toUtf8(),
         [&] {
             // The list is not checked: the walk is here for what it does to the folder stamp
             // record.
             QStringList changed;
             walks.collectChangedFolders(books, changed);
         }},
    };
    // Gives the walk a real folder to enter. The "/gone" folder of the pruning case is not
    // created, so its stamp belongs to a missing folder.
    ASSERT_TRUE(QDir().mkpath(books));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordsTestRoot::write(c.file, c.bytes);
        const QByteArray path = QFile::encodeName(c.file);
        // Mode 0200 keeps the owner's write permission. The file can still be truncated and
        // rewritten, so unchanged bytes mean that the edit held back, not that the system stopped
        // the write.
        ASSERT_EQ(0, ::chmod(path.constData(), 0200));
        {
            FileModesEnforced modes;
            // Mode bits do not stop a privileged process from reading. If this open succeeds the
            // record is readable after all, and the case would prove nothing.
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                ::chmod(path.constData(), 0600);
                // Skipping returns from the whole test, so the later cases do not run and the mode
                // has to be put back before this line.
                GTEST_SKIP() << "a write-only file is readable here";
            }
            c.edit();
        }
        // The comparison needs the read permission back. If an edit had removed the file, chmod
        // would return -1 and the test would stop here.
        ASSERT_EQ(0, ::chmod(path.constData(), 0600));
        EXPECT_EQ(c.bytes, RecordsTestRoot::read(c.file));
        // Several cases use the same path, such as the five on fileTimeInfo; removing the file
        // lets the next one start from a new file with its own seed.
        QFile::remove(c.file);
    }
}
