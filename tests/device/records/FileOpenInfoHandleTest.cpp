/*
 * Runs the file index handle on real index files below a test root and compares what it returns,
 * or the lines it leaves, with expected ones. The index is a flat list of lines: a section runs
 * from its name to its end line, and an entry in it takes four lines, namely folder, name, marker
 * and an empty one. Most edit tests build both the starting and the expected index from the same
 * default, so a misplaced entry or a lost blank line shows as a difference. Steps within a test
 * often work on the file the step before left, so their order matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include "DeviceRoot.h"
#include "FileOpenInfoHandle.h"
#include "RecordsTestRoot.h"

namespace {

// Three lines for each of five sections: name, end line, blank. The spelling "Booksmarks:" is the
// key the tests look up, so it has to stay the same here, in the category table and in the calls.
const QStringList fileIndexTestDefault = {
    "VQ Book Store:", "EndVQ Book Store:", "", "Books:",    "EndBooks:",    "",
    "Music:",         "EndMusic:",         "", "Pictures:", "EndPictures:", "",
    "Booksmarks:",    "EndBooksmarks:",    ""};

// The default index with the entries (folder, name, marker) in one section.
QStringList fileIndexTestWith(const QString &section, const QList<QStringList> &entries) {
    QStringList lines = fileIndexTestDefault;
    int at = lines.indexOf(section) + 1;
    for (const QStringList &e : entries) {
        lines.insert(at++, e.at(0));
        lines.insert(at++, e.at(1));
        lines.insert(at++, e.at(2));
        lines.insert(at++, QString());
    }
    return lines;
}

// Holds one handle and its category table for each test. The root is declared before the handle,
// so it is built first and destroyed last.
class FileOpenInfoHandleTest : public testing::Test {
protected:
    QString index() const { return root.etc("/fileopeninfo"); }
    void writeIndex(const QStringList &lines) { RecordsTestRoot::writeLines(index(), lines); }
    QStringList indexLines() const { return RecordsTestRoot::readLines(index()); }
    QString card(const QString &rest = QString()) const { return root.card() + rest; }

    // No real count is -1, so after this a section counted as empty (0) can be told from one that
    // was not reached (still -1).
    void resetCounts() {
        for (FileOpenInfoCategory &c : categories) {
            c.count = -1;
            c.newCount = -1;
        }
    }

    RecordsTestRoot root;
    FileOpenInfoHandle handle;
    // The tests address rows by number (1 is "Books:", 2 is "Music:", 5 is "Favorites:") and the
    // counts depend on the row order, so new rows must not shift these. The last two rows have no
    // section in the default index.
    FileOpenInfoCategory categories[FileOpenInfoCategoryCount] = {
        {"VQ Book Store:", 0, 0}, {"Books:", 0, 0},     {"Music:", 0, 0},  {"Pictures:", 0, 0},
        {"Booksmarks:", 0, 0},    {"Favorites:", 0, 0}, {"Recent:", 0, 0},
    };
};

} // namespace

TEST_F(FileOpenInfoHandleTest, DefaultFileChecksAndCounts) {
    handle.writeDefaultFileOpenInfo(categories);
    EXPECT_EQ(fileIndexTestDefault, indexLines());
    EXPECT_TRUE(handle.checkFileOpenInfo(categories));
    resetCounts();
    handle.readFileOpenInfoCounts(categories);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(0, categories[k].count) << k;
    }
    EXPECT_EQ(-1, categories[5].count); // "Favorites:" has no section

    // One marker "0" and two markers "1" give a count of 3 but a newCount of 1, so "0" is the
    // marker of a file not yet opened.
    writeIndex(fileIndexTestWith(
        "Books:", {{"/a", "1.txt", "0"}, {"/a", "2.txt", "1"}, {"/a", "3.txt", "1"}}));
    handle.readFileOpenInfoCounts(categories);
    EXPECT_EQ(3, categories[1].count);
    EXPECT_EQ(1, categories[1].newCount);

    // Sections are found only in table order.
    writeIndex({"VQ Book Store:", "EndVQ Book Store:", "", "Music:", "/m", "a.mp3", "0", "",
                "EndMusic:", "", "Books:", "EndBooks:", "", "Pictures:", "EndPictures:", "",
                "Booksmarks:", "EndBooksmarks:", ""});
    // Clears the 3 that the step before left for "Books:", so that the 0 expected below must come
    // from this read.
    resetCounts();
    handle.readFileOpenInfoCounts(categories);
    EXPECT_EQ(0, categories[1].count);
    // "Books:" is found first, behind the Music section, and the search for "Music:" does not turn
    // back. The row keeps its -1 instead of being set to 0.
    EXPECT_EQ(-1, categories[2].count);
}

TEST_F(FileOpenInfoHandleTest, CheckFailsOnDamagedFiles) {
    QStringList withoutMusicEnd = fileIndexTestDefault;
    withoutMusicEnd.removeAll("EndMusic:");
    // An empty file, a section without its end line, and a section that occurs a second time
    // behind the last one.
    const QList<QStringList> damaged = {
        {}, withoutMusicEnd, fileIndexTestDefault + QStringList{"Books:", "EndBooks:"}};
    // The joined lines in the message tell which damaged index was wrongly accepted.
    for (const QStringList &lines : damaged) {
        writeIndex(lines);
        EXPECT_FALSE(handle.checkFileOpenInfo(categories)) << lines.join("|").toStdString();
    }
    QFile::remove(index());
    EXPECT_FALSE(handle.checkFileOpenInfo(categories));
}

TEST_F(FileOpenInfoHandleTest, PagesAndPositions) {
    // Twenty entries with pages of nine give two full pages and a rest of two. The names carry
    // their position, so a result can be checked by its name.
    QList<QStringList> entries;
    for (int i = 1; i <= 20; ++i) {
        entries << QStringList{"/b", QStringLiteral("%1.txt").arg(i), "0"};
    }
    writeIndex(fileIndexTestWith("Books:", entries));
    struct Case {
        int page;
        int count;
        const char *first;
    };
    // Pages count from 1: page 2 starts at entry (2 - 1) * 9 + 1 = 10, and page 3 starts at 19 and
    // returns 2, the entries really read, not the page size.
    for (const Case &c : {Case{1, 9, "1.txt"}, Case{2, 9, "10.txt"}, Case{3, 2, "19.txt"}}) {
        QList<FileInfoRecord> records;
        EXPECT_EQ(c.count, handle.readFileOpenInfoPage(records, "Books:", c.page, 9));
        // value(0) gives an empty record when the list is empty, so a failed read ends in a failed
        // comparison and not in an access out of range.
        EXPECT_EQ(QLatin1String(c.first), records.value(0).fileName) << c.page;
    }
    QList<FileInfoRecord> all;
    EXPECT_EQ(20, handle.readFileOpenInfoSection(all, "Books:"));
    FileInfoRecord record;
    // Positions inside a section count from 1 too, so 5 means "5.txt" and not the sixth entry.
    handle.readFileOpenInfoLineAt(record, "Books:", 5);
    EXPECT_EQ(QStringLiteral("5.txt"), record.fileName);
    EXPECT_EQ(QStringLiteral("/b"), record.fileDir);

    EXPECT_EQ(7, handle.findLatestFileEntryPosition(index(), "/b/7.txt", "Books:"));
    EXPECT_EQ(1, handle.findLatestFileEntryPosition(index(), "/b/1.txt", "Books:"));
    // A path that is not listed, and below it an index file that does not exist, both give 1. The
    // result 1 therefore does not prove that the file stands first.
    EXPECT_EQ(1, handle.findLatestFileEntryPosition(index(), "/b/none.txt", "Books:"));
    EXPECT_EQ(1, handle.findLatestFileEntryPosition(index() + "x", "/b/7.txt", "Books:"));

    FileInfoRecord found;
    // The text is compared without regard to case, and the result is the position of the match in
    // the section.
    EXPECT_EQ(12, handle.findFileOpenInfoEntryByText(found, "12.TXT", "Books:"));
    EXPECT_EQ(QStringLiteral("12.txt"), found.fileName);
    // With "0" in place of a section name the entry is still found, but the result is 1 and not
    // its position 13. Here a part of the name is enough.
    EXPECT_EQ(1, handle.findFileOpenInfoEntryByText(found, "13.t", "0"));
    EXPECT_EQ(QStringLiteral("/b"), found.fileDir);
    EXPECT_EQ(QStringLiteral("13.txt"), found.fileName);
    EXPECT_EQ(0, handle.findFileOpenInfoEntryByText(found, "nothing", "Books:"));
}

TEST_F(FileOpenInfoHandleTest, EditsAgainstExpectedFiles) {
    // The record starts with the name and then the folder, while an index entry has the folder
    // first. The last field is the marker.
    const FileInfoRecord newBook{"new.txt", "/b", "", "0"};
    writeIndex(fileIndexTestWith("Books:", {{"/b", "old.txt", "1"}}));
    handle.addFileOpenInfoEntry(newBook, "Books:");
    EXPECT_EQ(fileIndexTestWith("Books:", {{"/b", "new.txt", "0"}, {"/b", "old.txt", "1"}}),
              indexLines());
    // An unknown section leaves the index as it was; the section is not created.
    handle.addFileOpenInfoEntry(newBook, "Absent:");
    EXPECT_EQ(fileIndexTestWith("Books:", {{"/b", "new.txt", "0"}, {"/b", "old.txt", "1"}}),
              indexLines());

    // Fields count from 1 in the order of the entry's lines, so 3 is the marker. The neighbour in
    // the same folder keeps its own.
    handle.updateFileOpenInfoField(newBook, "1", 3);
    EXPECT_EQ(fileIndexTestWith("Books:", {{"/b", "new.txt", "1"}, {"/b", "old.txt", "1"}}),
              indexLines());
    // The name alone does not pick an entry: with an empty folder in the record nothing matches,
    // and the "x" is not written.
    handle.updateFileOpenInfoField(FileInfoRecord{"new.txt", "", "", "0"}, "x", 3);
    EXPECT_EQ(fileIndexTestWith("Books:", {{"/b", "new.txt", "1"}, {"/b", "old.txt", "1"}}),
              indexLines());

    // A file listed in two sections loses both entries.
    QStringList twice = fileIndexTestWith("Books:", {{"/b", "x.txt", "0"}, {"/b", "y.txt", "0"}});
    // The four lines are put in one by one below the section name. Its own position does not move,
    // as each insert is behind it, so the offsets 1 to 4 give folder, name, marker and blank.
    twice.insert(twice.indexOf("Booksmarks:") + 1, "/b");
    twice.insert(twice.indexOf("Booksmarks:") + 2, "x.txt");
    twice.insert(twice.indexOf("Booksmarks:") + 3, "0");
    twice.insert(twice.indexOf("Booksmarks:") + 4, "");
    writeIndex(twice);
    handle.removeFileOpenInfoEntry(FileInfoRecord{"x.txt", "/b", "", "0"});
    EXPECT_EQ(fileIndexTestWith("Books:", {{"/b", "y.txt", "0"}}), indexLines());

    // A folder goes with the folders below it, not with its neighbours.
    writeIndex(fileIndexTestWith("Books:", {{"/card/a", "1.txt", "0"},
                                            {"/card/ab", "2.txt", "0"},
                                            {"/card/a/sub", "3.txt", "0"},
                                            {"/card/b", "4.txt", "1"}}));
    // A plain comparison of the first characters would take "/card/ab" as well, so the match has
    // to end at a folder boundary.
    handle.removeFileOpenInfoEntriesMatching("/card/a");
    EXPECT_EQ(fileIndexTestWith("Books:", {{"/card/ab", "2.txt", "0"}, {"/card/b", "4.txt", "1"}}),
              indexLines());

    // Every edit of a missing index leaves an empty one.
    QFile::remove(index());
    handle.addFileOpenInfoEntry(newBook, "Books:");
    EXPECT_EQ(QByteArray(), RecordsTestRoot::read(index()));
}

TEST_F(FileOpenInfoHandleTest, BookmarkEntriesStandTogether) {
    writeIndex(
        fileIndexTestWith("Booksmarks:", {{"/b", "other.1.bmk", "0"}, {"/b", "novel.2.bmk", "0"}}));
    // The new bookmark goes directly before the first entry of the same book, "novel.2.bmk", and
    // so behind "other.1.bmk". The book is the part of the name before the number.
    handle.AddFileInfoToDatabase(FileInfoRecord{"novel.4.bmk", "/b", "", "0"}, "Booksmarks:");
    EXPECT_EQ(fileIndexTestWith("Booksmarks:", {{"/b", "other.1.bmk", "0"},
                                                {"/b", "novel.4.bmk", "0"},
                                                {"/b", "novel.2.bmk", "0"}}),
              indexLines());
    // No entry of this book exists yet, so the bookmark goes to the top of the section. The offset
    // 2 below skips the section name and the folder line.
    handle.AddFileInfoToDatabase(FileInfoRecord{"first.1.bmk", "/b", "", "0"}, "Booksmarks:");
    EXPECT_EQ(QStringLiteral("first.1.bmk"),
              indexLines().at(indexLines().indexOf("Booksmarks:") + 2));

    // Both bookmarks of the book go, whatever their number.
    handle.removeBookmarkEntriesOfBook("/b", "novel");
    EXPECT_EQ(
        fileIndexTestWith("Booksmarks:", {{"/b", "first.1.bmk", "0"}, {"/b", "other.1.bmk", "0"}}),
        indexLines());
    EXPECT_EQ(1, handle.sectionContainsFileOpenInfoEntry("Booksmarks:", "/b", "other.1.bmk"));
    EXPECT_EQ(0, handle.sectionContainsFileOpenInfoEntry("Books:", "/b", "other.1.bmk"));
    // The record has an empty marker while the entry has "0": the lookup goes by folder and name.
    EXPECT_EQ(1, handle.containsFileOpenInfoEntry(FileInfoRecord{"other.1.bmk", "/b", "", ""}));
    EXPECT_EQ(0, handle.containsFileOpenInfoEntry(FileInfoRecord{"novel.2.bmk", "/b", "", ""}));
}

TEST_F(FileOpenInfoHandleTest, VanishedFilesAreDropped) {
    // One of the two listed files exists on the card, so exactly one entry has to go. The other
    // must keep its marker "1".
    RecordsTestRoot::write(card("/kept.txt"), "x");
    QStringList lines =
        fileIndexTestWith("Books:", {{card(), "kept.txt", "1"}, {card(), "gone.txt", "0"}});
    // A line behind the last section, to show that rewriting the index does not carry it along.
    lines << "trailing";
    writeIndex(lines);
    EXPECT_EQ(1, handle.UpdateFileInfoFromDatabase(categories));
    QStringList expected = fileIndexTestWith("Books:", {{card(), "kept.txt", "1"}});
    expected.removeLast(); // nothing after the last section's end line
    EXPECT_EQ(expected, indexLines());
    // The index now lists existing files alone, so a second run reports no change.
    EXPECT_EQ(0, handle.UpdateFileInfoFromDatabase(categories));
}

TEST_F(FileOpenInfoHandleTest, RebuildKeepsOpenedMarkersOfFilesFoundAgain) {
    // Four cases for the old index: a marker to carry, a file the scan no longer finds, one never
    // opened, and a marker "1 " with a trailing space, which does not count as "1".
    writeIndex(fileIndexTestWith("Books:", {{"/b", "opened.txt", "1"},
                                            {"/b", "gone.txt", "1"},
                                            {"/b", "new.txt", "0"},
                                            {"/b", "blank.txt", "1 "}}));
    QStringList scan;
    for (const char *name : {"VQ Book Store:", "Books:", "Music:", "Pictures:", "Booksmarks:"}) {
        const QString section = QLatin1String(name);
        scan << section;
        if (section == QLatin1String("Books:")) {
            scan << "/b"
                 << "new.txt"
                 << "0"
                 << ""
                 << "/b"
                 << "opened.txt"
                 << "0"
                 << ""
                 << "/b"
                 << "blank.txt"
                 << "0"
                 << ""
                 << "/b"
                 << "opened.txt"
                 << "0"
                 << "";
        }
        // The scan closes a section with two blank lines where the default index has one.
        scan << "End" + section << ""
             << "";
    }
    EXPECT_EQ(0, handle.readDataBaseIntoFileInfo(scan));
    const QStringList lines = indexLines();
    const int books = lines.indexOf("Books:");
    // The 19 lines are four entries of four lines, the end line and two blanks. The file scanned
    // twice gets its "1" back at the first place and stays "0" at the second, and "gone.txt" does
    // not return.
    EXPECT_EQ((QStringList{"/b", "new.txt", "0", "", "/b", "opened.txt", "1", "", "/b", "blank.txt",
                           "0", "", "/b", "opened.txt", "0", "", "EndBooks:", "", ""}),
              lines.mid(books + 1, 19));
    EXPECT_TRUE(handle.checkFileOpenInfo(categories));

    // A missing old index gives the scan as it is.
    QFile::remove(index());
    handle.rebuildFileOpenInfo(scan);
    // contains compares whole lines, so a "1" inside a name would not count.
    EXPECT_FALSE(indexLines().contains("1"));
}

TEST_F(FileOpenInfoHandleTest, SectionListOperations) {
    QStringList list = fileIndexTestWith("Music:", {{"/m", "a.mp3", "0"}});
    EXPECT_EQ(1, handle.isEntryInSection("Music:", "/m", "a.mp3", list));
    EXPECT_EQ(0, handle.isEntryInSection("Books:", "/m", "a.mp3", list));
    EXPECT_EQ(0, handle.isEntryInSection("Absent:", "/m", "a.mp3", list));
    // Works on the list in memory. The new entries keep the order given, stand before the old one
    // and start with marker "0".
    handle.insertEntriesAfterSection("Music:", {"/1", "/2", "/3"}, {"1", "2", "3"}, list);
    EXPECT_EQ(
        fileIndexTestWith(
            "Music:", {{"/1", "1", "0"}, {"/2", "2", "0"}, {"/3", "3", "0"}, {"/m", "a.mp3", "0"}}),
        list);
    const QStringList before = list;
    handle.insertEntriesAfterSection("Absent:", {"/x"}, {"x"}, list);
    EXPECT_EQ(before, list);

    // The pair "/a", "n" occurs twice but is marked once, and "/z", "last" ends the list without a
    // marker line, so nothing is set or appended for it.
    QStringList fresh{"/a", "n", "0", "", "/a", "n", "0", "", "/z", "last"};
    handle.carryOpenedMarkers(fresh, {"/a", "n", "1", "", "/z", "last", "1", ""});
    EXPECT_EQ((QStringList{"/a", "n", "1", "", "/a", "n", "0", "", "/z", "last"}), fresh);

    writeIndex(fileIndexTestDefault);
    handle.insertFileOpenInfoEntries("Pictures:", {"/p", "/q"}, {"1.jpg", "2.jpg"});
    EXPECT_EQ(fileIndexTestWith("Pictures:", {{"/p", "1.jpg", "0"}, {"/q", "2.jpg", "0"}}),
              indexLines());
    QStringList paths;
    // A part of the name is enough, in either case, and the path handed back is folder, slash and
    // name.
    EXPECT_EQ(1, handle.searchFileOpenInfoSection("Pictures:", "2.J", paths));
    EXPECT_EQ(QStringList{"/q/2.jpg"}, paths);

    RecordsTestRoot::writeLines(root.tmp("/vqkfilelist"), {"/card/news/a.vqk", "/card/day/b.vqk"});
    paths.clear();
    // "news" occurs in a folder of the first path but in no file name, so nothing matches.
    EXPECT_EQ(0, handle.searchPackageList("news", paths));
    EXPECT_EQ(1, handle.searchPackageList("B.VQ", paths));
    EXPECT_EQ(QStringList{"/card/day/b.vqk"}, paths);
}

TEST_F(FileOpenInfoHandleTest, LatestBookFile) {
    const QString latest = root.etc("/latestfileinfo");
    RecordsTestRoot::writeLines(
        latest, {"Books:", "/a/1.txt", "MyLife:", "/l/x.vqs", "Books:", "/a/2.txt", "Newspaper:"});
    EXPECT_EQ(QStringLiteral("/a/1.txt"), handle.readValueAfterKeyLine(latest, "Books:"));
    // The key is the last line and has no value behind it, which reads the same as a missing key:
    // an empty string.
    EXPECT_EQ(QString(), handle.readValueAfterKeyLine(latest, "Newspaper:"));
    EXPECT_EQ(QString(), handle.readValueAfterKeyLine(latest, "FinanceEconomics:"));
    EXPECT_EQ(1, handle.writeValueAfterKeyLine(latest, "Books:", "/a/3.txt"));
    EXPECT_EQ(1, handle.writeValueAfterKeyLine(latest, "Newspaper:", "/n/d.vqk"));
    // A key that is not in the file still gives 1, but nothing is added, as the lines below show.
    // Both "Books:" values were replaced, and "Newspaper:" got a new line at the end.
    EXPECT_EQ(1, handle.writeValueAfterKeyLine(latest, "FinanceEconomics:", "/f"));
    EXPECT_EQ((QStringList{"Books:", "/a/3.txt", "MyLife:", "/l/x.vqs", "Books:", "/a/3.txt",
                           "Newspaper:", "/n/d.vqk"}),
              RecordsTestRoot::readLines(latest));
    // Without a file the result is 0, and the write must not create one.
    EXPECT_EQ(0, handle.writeValueAfterKeyLine(latest + "x", "Books:", "/a"));
    EXPECT_FALSE(QFile::exists(latest + "x"));
}

// The carry tries every line position, in order, however long the index:
// pairs on both sides of line 256, pairs off the four-line grid, a marker
// just set that ends one pair or starts another, and a pair too near the
// end.
TEST_F(FileOpenInfoHandleTest, MarkersCarriedAtEveryPosition) {
    struct Case {
        const char *what;
        QStringList fresh;
        QStringList kept;
        QStringList expected;
    };
    QStringList longIndex;
    for (int i = 0; i < 300; ++i) {
        longIndex << QStringLiteral("/f%1").arg(i);
    }
    // Takes the list by value, so the shared long index stays as it was for the input of the case.
    auto with = [](QStringList lines, std::initializer_list<int> ones) {
        for (int at : ones) {
            lines[at] = QStringLiteral("1");
        }
        return lines;
    };
    const std::vector<Case> cases = {
        // The second pair's name is the marker the first one sets.
        {"across the block ends",
         longIndex,
         {"/f254", "/f255", "1", "", "/f255", "/f256", "1", "", "/f260", "/f261", "1", "", "/f296",
          "/f297", "1", ""},
         with(longIndex, {256, 262, 298})},
        {"off the grid",
         {"x", "/a", "n", "0", "/a", "n", "0"},
         {"/a", "n", "1", ""},
         {"x", "/a", "n", "1", "/a", "n", "0"}},
        {"a set marker starts a kept pair",
         {"/a", "n", "0", "x", "0"},
         {"/a", "n", "1", "", "1", "x", "1", ""},
         {"/a", "n", "1", "x", "1"}},
        {"no marker line after the pair", {"0", "/a", "n"}, {"/a", "n", "1", ""}, {"0", "/a", "n"}},
        {"kept twice, carried once",
         {"/a", "n", "0", "", "/a", "n", "0", ""},
         {"/a", "n", "1", "", "/a", "n", "1", ""},
         {"/a", "n", "1", "", "/a", "n", "0", ""}},
    };
    for (const Case &c : cases) {
        QStringList fresh = c.fresh;
        handle.carryOpenedMarkers(fresh, c.kept);
        EXPECT_EQ(c.expected, fresh) << c.what;
    }
}

// An index of a million books is read to its bound: its first pages show,
// and the sections past the bound are missing, so that start-up takes it
// for damaged and writes the default index in its place, to be rebuilt
// from the card. Reading it holds no more than the bound.
TEST_F(FileOpenInfoHandleTest, AMillionEntriesAreReadToTheBound) {
    {
        // Opening a file for writing does not create its folder, so the folder has to be there
        // first.
        QDir().mkpath(QFileInfo(index()).absolutePath());
        QFile file(index());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray folder =
            QByteArray::fromStdString(DeviceRoot::sdCardMountPoint()) + "/Books";
        QByteArray bytes = "VQ Book Store:\nEndVQ Book Store:\n\nBooks:\n";
        // Nine numbered books fill the first page, so the last one on it can be checked by name.
        // The other 999991 entries are all alike.
        for (int i = 1; i <= 9; ++i) {
            bytes += folder + "\nbook" + QByteArray::number(i) + ".txt\n0\n\n";
        }
        file.write(bytes);
        // Replaces the buffer, whose first part is already in the file, so that part is not
        // written twice.
        bytes = QByteArray(folder + "\nbook.txt\n0\n\n").repeated(1000000 - 9);
        bytes += "EndBooks:\n\nMusic:\nEndMusic:\n\nPictures:\nEndPictures:\n\n"
                 "Booksmarks:\nEndBooksmarks:\n\n";
        file.write(bytes);
    }
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    QList<FileInfoRecord> page;
    EXPECT_EQ(9, handle.readFileOpenInfoPage(page, QStringLiteral("Books:"), 1, 9));
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    // Linux gives the peak in kilobytes, so the limit is 96 MB more than the peak before the read.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 96 * 1024) << "KB more at the peak";
    // Stops here on a short page, as at(8) below needs nine records.
    ASSERT_EQ(9, page.size());
    EXPECT_EQ(QStringLiteral("book9.txt"), page.at(8).fileName);
    EXPECT_FALSE(handle.checkFileOpenInfo(categories));
}
