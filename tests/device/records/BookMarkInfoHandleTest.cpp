/*
 * Checks how bookmarks are stored and found again. Each bookmark is a small .bmk file beside its
 * book, and a shared list file groups the bookmark files in one section per book. The tests write
 * both through the handle or by hand, then compare the lines on disk with what the handle reads
 * back. Numbers for new files come from a global category count, which the fixture saves and
 * restores around each test. Later tests cover removal, which must spare folders when the list is
 * damaged, and device paths read below the test root.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "BookMarkInfoHandle.h"
#include "DeviceCommands.h"
#include "DeviceRoot.h"
#include "FileOpenInfoHandle.h"
#include "FileSystemFlush.h"
#include "RecordsTestRoot.h"

namespace {

// Stands in for the device's commands: run does nothing, copies are really made, and syncs are
// only counted. The counter is atomic because the flusher's thread raises it while the test reads
// it.
class BookmarkTestCommands : public DeviceCommands {
public:
    int run(const std::string &, const std::vector<std::string> &) override { return 0; }
    // Called on the flusher's thread.
    void syncFileSystems() override { ++syncs; }
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
    std::atomic<int> syncs{0};
};

class BookMarkInfoHandleTest : public testing::Test {
protected:
    void SetUp() override {
        DeviceCommands::setInstance(&commands);
        // The categories are global, so the bookmark entry is copied before a test changes its
        // counts; TearDown puts it back for the next test.
        saved = fileOpenInfoCategories[BookmarksCategoryIndex];
        FileOpenInfoHandle().writeDefaultFileOpenInfo(fileOpenInfoCategories);
        QDir().mkpath(books());
    }
    void TearDown() override {
        fileOpenInfoCategories[BookmarksCategoryIndex] = saved;
        DeviceCommands::setInstance(nullptr);
    }

    QString books() const { return root.card("/books"); }
    // The same folder as the device names it, as bookmark files hold it.
    QString deviceBooks() const {
        return QString::fromStdString(DeviceRoot::unmap(books().toStdString()));
    }
    QString list() const { return root.etc("/bookmarksinfo"); }
    // The values "2" and "text" end up as the last two lines of the .bmk file; the "1" between
    // them is not written there.
    BookMarkInfo bookmark(const QString &name, const QString &pages) const {
        return BookMarkInfo{
            books(), name, pages, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("text")};
    }

    RecordsTestRoot root;
    BookmarkTestCommands commands;
    BookMarkInfoHandle handle;
    FileOpenInfoCategory saved;
};

} // namespace

TEST_F(BookMarkInfoHandleTest, FirstAndSecondBookmarkOfABook) {
    FileOpenInfoCategory &counts = fileOpenInfoCategories[BookmarksCategoryIndex];
    // With a count of 2 the next bookmark gets number 3, which gives novel.3.bmk.
    counts.count = 2;
    counts.newCount = 2;
    FileInfoRecord entry;
    handle.writeBookMarkFile(entry, bookmark("novel.txt", "12,0,5,3"));
    EXPECT_EQ(QStringLiteral("novel.3.bmk"), entry.fileName);
    // The file names the book's folder as the device does, not the host's.
    EXPECT_EQ(deviceBooks(), DeviceTestPaths::card("/books"));
    EXPECT_EQ((QStringList{deviceBooks(), "novel.txt", "12,0,5,3", "2", "text"}),
              RecordsTestRoot::readLines(books() + "/novel.3.bmk"));
    EXPECT_EQ(3, counts.count);
    EXPECT_EQ(3, counts.newCount);
    // A section is the name with a colon, four lines for each record (folder, file name, "0" and
    // an empty line), then the End line and a blank one. The list keeps the folder as the caller
    // gave it, unlike the .bmk file.
    EXPECT_EQ((QStringList{"novel:", books(), "novel.3.bmk", "0", "", "Endnovel:", ""}),
              RecordsTestRoot::readLines(list()));
    // The file is flushed to the storage, beside the caller.
    ASSERT_TRUE(FileSystemFlush::waitIdle(10000));
    EXPECT_GE(commands.syncs.load(), 1);

    FileInfoRecord second;
    handle.writeBookMarkFile(second, bookmark("novel.txt", "40"));
    EXPECT_EQ(QStringLiteral("novel.4.bmk"), second.fileName);
    // The book can be named by its full path or by its section name alone.
    EXPECT_EQ(2, handle.countBookmarksOfBook(books() + "/novel.txt"));
    EXPECT_EQ(2, handle.countBookmarksOfBook("novel"));
    FileInfoRecord firstEntry;
    // The 1 means found, not a number of bookmarks: two exist by now. The entry is the newest, as
    // new records go to the front of their section.
    EXPECT_EQ(1, handle.findBookmarksOfBook(firstEntry, "novel"));
    EXPECT_EQ(QStringLiteral("novel.4.bmk"), firstEntry.fileName);
    BookMarkInfo read;
    FileInfoRecord readEntry;
    // Records count from 1, so number 2 is the older bookmark, novel.3.bmk.
    handle.readBookmarkRecord(read, "novel", readEntry, 2);
    EXPECT_EQ(QStringLiteral("12,0,5,3"), read.pages);

    FileInfoRecord other;
    handle.writeBookMarkFile(other, bookmark("my.novel.txt", "1"));
    // The section name ends at the first dot of the book's name, so my.novel.txt is filed under
    // "my" and not with novel.
    EXPECT_EQ(QStringLiteral("my.5.bmk"), other.fileName);
    EXPECT_EQ(2, handle.ReadWriteAllBookMarksInfo());
    BookmarkSectionInfo section;
    // The new section "my" went in front, which moved novel to second place.
    handle.readBookmarkSection(section, 2);
    EXPECT_EQ(QStringLiteral("novel"), section.name);
    EXPECT_EQ(2, section.count);
}

TEST_F(BookMarkInfoHandleTest, AnExistingBookmarkFileIsNeverOverwritten) {
    // The count alone would give number 3, but files 3 and 4 exist, so the search goes on to 5.
    fileOpenInfoCategories[BookmarksCategoryIndex].count = 2;
    RecordsTestRoot::write(books() + "/novel.3.bmk", "kept\n");
    RecordsTestRoot::write(books() + "/novel.4.bmk", "kept too\n");
    FileInfoRecord entry;
    handle.writeBookMarkFile(entry, bookmark("novel.txt", "9"));
    EXPECT_EQ(QStringLiteral("novel.5.bmk"), entry.fileName);
    EXPECT_EQ(QByteArray("kept\n"), RecordsTestRoot::read(books() + "/novel.3.bmk"));
    EXPECT_EQ(QByteArray("kept too\n"), RecordsTestRoot::read(books() + "/novel.4.bmk"));
    // A bookmark without a folder writes nothing anywhere.
    FileInfoRecord none;
    BookMarkInfo homeless = bookmark("novel.txt", "1");
    homeless.fileDir.clear();
    handle.writeBookMarkFile(none, homeless);
    EXPECT_TRUE(none.fileName.isEmpty());
    // One bookmark was stored, so the count rises by one, from 2 to 3, although its file is number
    // 5. The bookmark without a folder adds nothing.
    EXPECT_EQ(3, fileOpenInfoCategories[BookmarksCategoryIndex].count);
}

TEST_F(BookMarkInfoHandleTest, PagesAndRemovals) {
    QStringList lines{"novel:"};
    // Each file holds its own number as its pages, so a record read back shows which file it came
    // from.
    for (int i = 1; i <= 6; ++i) {
        const QString name = QStringLiteral("novel.%1.bmk").arg(i);
        lines << books() << name << "0"
              << "";
        RecordsTestRoot::writeLines(books() + "/" + name,
                                    {books(), "novel.txt", QString::number(i), "2", "d"});
    }
    lines << "Endnovel:"
          << ""
          << "other:" << books() << "other.9.bmk"
          << "0"
          << ""
          << "Endother:"
          << "";
    RecordsTestRoot::writeLines(list(), lines);
    QList<BookMarkInfo> page;
    EXPECT_EQ(2, handle.readBookmarkPage(page, "novel", 2));
    // Pages hold four records: the first takes 1 to 4, and the second starts at bookmark 5.
    EXPECT_EQ(QStringLiteral("5"), page.value(0).pages);
    EXPECT_EQ(0, handle.readBookmarkPage(page, "absent", 1));

    QStringList paths;
    handle.readBookmarkBookPaths(paths, 2);
    EXPECT_EQ(QStringList{books() + "/other.9.bmk"}, paths);
    paths.clear();
    handle.readBookmarkBookPaths(paths, 3);
    EXPECT_TRUE(paths.isEmpty());
    // The search ignores case. Its 0 is not a number of matches, since the path of novel's first
    // bookmark is added all the same.
    EXPECT_EQ(0, handle.searchBookmarkGroups("NOV", paths));
    EXPECT_EQ(QStringList{books() + "/novel.1.bmk"}, paths);

    // There are only two sections, so number 5 must leave the list as it was.
    handle.removeBookmarkSection(5);
    EXPECT_EQ(lines, RecordsTestRoot::readLines(list()));
    handle.removeBookmarkSection(1);
    EXPECT_EQ(lines.mid(lines.indexOf("other:")), RecordsTestRoot::readLines(list()));
    handle.removeBookmarkRecord(books(), "other.9.bmk");
    // Removing the last record leaves an empty section behind; it goes only when the section
    // itself is removed by name.
    EXPECT_EQ((QStringList{"other:", "Endother:", ""}), RecordsTestRoot::readLines(list()));
    FileInfoRecord entry;
    EXPECT_EQ(0, handle.countBookmarksOfBook("other"));
    EXPECT_EQ(0, handle.findBookmarksOfBook(entry, "other"));
    handle.removeBookmarkSectionByName("other");
    EXPECT_EQ(QByteArray(), RecordsTestRoot::read(list()));

    BookMarkInfo description = bookmark("x", "y");
    description.descriptionInfo = "new words";
    FileInfoRecord file{"novel.2.bmk", books(), "", "0"};
    handle.updateBmkFileDescription(file, description);
    // Only the description comes from the caller: the book name and pages stay as the file had
    // them, not "x" and "y". The folder line is rewritten in its device form.
    EXPECT_EQ((QStringList{deviceBooks(), "novel.txt", "2", "2", "new words"}),
              RecordsTestRoot::readLines(books() + "/novel.2.bmk"));
}

TEST_F(BookMarkInfoHandleTest, AShiftedListDeletesNoFolder) {
    // A list whose lines slipped by one: its "paths" are folders, the card
    // and the data folder.
    RecordsTestRoot::write(books() + "/novel.1.bmk", "x\n");
    RecordsTestRoot::write(books() + "/novel.txt", "the book\n");
    // Read four lines at a time, these records join into the card, the books folder and the data
    // folder.
    RecordsTestRoot::writeLines(list(),
                                {"novel:", root.top("/mnt"), "mmc", "0", "", root.card(), "books",
                                 "0", "", root.top(), "data", "0", "", "Endnovel:", ""});
    QStringList paths;
    handle.readBookmarkBookPaths(paths, 1);
    // Reading does not filter the folders out, so the refusal has to come from the removal itself.
    ASSERT_EQ(3, paths.size());
    for (const QString &path : paths) {
        EXPECT_FALSE(handle.removeBookmarkFile(path)) << path.toStdString();
    }
    EXPECT_TRUE(QFile::exists(books() + "/novel.txt"));
    EXPECT_TRUE(handle.removeBookmarkFile(books() + "/novel.1.bmk"));
    EXPECT_FALSE(QFile::exists(books() + "/novel.1.bmk"));

    // Deleting a path refuses the roots whatever the caller passes.
    for (const QString &path :
         {QString(), root.card(), root.card("/"), root.flash(), root.data(), root.data()}) {
        handle.removePathRecursively(path);
    }
    EXPECT_TRUE(QFile::exists(books() + "/novel.txt"));
    EXPECT_TRUE(QFile::exists(root.etc("/fileopeninfo")));
    // An ordinary folder below the card is still removed with its contents, so the refusals above
    // are limited to the roots.
    handle.removePathRecursively(books());
    EXPECT_FALSE(QFile::exists(books()));
}

// The file index names bookmark files by their device paths (below the mount points),
// which are read below the device root; a host path is read as it is.
TEST_F(BookMarkInfoHandleTest, BookmarkFilesOfDevicePathsAreReadBelowTheRoot) {
    const QString device = QString::fromStdString(DeviceRoot::sdCardMountPoint()) + "/books";
    RecordsTestRoot::writeLines(books() + "/novel.1.bmk",
                                {device, "novel.txt", "120,3,0,17", "2", "a note"});
    RecordsTestRoot::writeLines(books() + "/tale.1.bmk", {books(), "tale.txt", "9", "1", ""});
    RecordsTestRoot::writeLines(list(), {"novel:", device, "novel.1.bmk", "0", "", "Endnovel:", "",
                                         "tale:", books(), "tale.1.bmk", "0", "", "Endtale:", ""});
    BookMarkInfo read;
    FileInfoRecord entry;
    handle.readBookmarkRecord(read, "novel", entry, 1);
    // The entry keeps the device's spelling of the folder, even though the file was read below the
    // test root.
    EXPECT_EQ(device, entry.fileDir);
    EXPECT_EQ(QStringLiteral("novel.txt"), read.fileName);
    EXPECT_EQ(QStringLiteral("120,3,0,17"), read.pages);
    EXPECT_EQ(QStringLiteral("a note"), read.descriptionInfo);
    BookMarkInfo tale;
    handle.readBookmarkRecord(tale, "tale", entry, 1);
    EXPECT_EQ(QStringLiteral("9"), tale.pages);
}
