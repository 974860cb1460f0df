/*
 * Runs the favourites list and the folder-stamp list against files under a test root, checking
 * both what the handles return and the exact lines left on disk. The fixture gives each test its
 * own root and one handle per list. Steps within a test build on each other, so positions and
 * counts asserted later depend on the earlier adds and removals.
 */
#include <gtest/gtest.h>

#include "FavouriteFileInfoHandle.h"
#include "FileTimeInfoHandle.h"
#include "RecordsTestRoot.h"

namespace {

class FavouriteFileInfoHandleTest : public testing::Test {
protected:
    QString favourites() const { return root.etc("/favouritesfileinfo"); }
    QString times() const { return root.etc("/filetimeinfo"); }

    // Members are constructed in this order and destroyed in reverse, so the root exists before
    // either handle and outlives both.
    RecordsTestRoot root;
    FavouriteFileInfoHandle handle;
    FileTimeInfoHandle timesHandle;
};

} // namespace

TEST_F(FavouriteFileInfoHandleTest, AddCountFindRemove) {
    handle.clearFavouriteFiles();
    // Starts nonzero so that the 0 below proves the call writes the result even for an empty list.
    int count = 7;
    handle.countFavouriteFiles(count);
    EXPECT_EQ(0, count);
    handle.addFavouriteFile(FileInfoRecord{"a.txt", "/b", "/b", ""});
    // A record takes four lines: path, name, location and a blank.
    EXPECT_EQ((QStringList{"/b", "a.txt", "/b", "", ""}), RecordsTestRoot::readLines(favourites()));
    handle.countFavouriteFiles(count);
    EXPECT_EQ(1, count);
    handle.addFavouriteFile(FileInfoRecord{"c.txt", "/b", "elsewhere", ""});
    // A duplicate is stored again, not merged, so the count reaches 3.
    handle.addFavouriteFile(FileInfoRecord{"a.txt", "/b", "/b", ""});
    handle.countFavouriteFiles(count);
    EXPECT_EQ(3, count);
    FileInfoRecord found{"c.txt", "/b", "", "x"};
    // Name and path select the record; its 1-based position is returned and the empty location is
    // filled from the list.
    EXPECT_EQ(2, handle.findFavouriteFile(found));
    EXPECT_EQ(QStringLiteral("elsewhere"), found.location);
    FileInfoRecord record;
    handle.readFavouriteFileRecord(record, 2);
    EXPECT_EQ(QStringLiteral("c.txt"), record.fileName);
    QStringList paths;
    // Matching ignores case. The result is 1 although two paths are collected, so it is not the
    // number of matches.
    EXPECT_EQ(1, handle.searchFavouriteFiles("A.T", paths));
    EXPECT_EQ((QStringList{"/b/a.txt", "/b/a.txt"}), paths);

    // Both copies of a.txt go, though the location given here differs from theirs.
    handle.removeFavouriteFile(FileInfoRecord{"a.txt", "/b", "", ""});
    EXPECT_EQ((QStringList{"/b", "c.txt", "elsewhere", "", ""}),
              RecordsTestRoot::readLines(favourites()));
}

TEST_F(FavouriteFileInfoHandleTest, AnAddToAMissingFileKeepsTheRecord) {
    int count = 0;
    handle.countFavouriteFiles(count);
    EXPECT_EQ(0, count);
    handle.addFavouriteFile(FileInfoRecord{"a.txt", "/b", "/b", ""});
    EXPECT_EQ((QStringList{"/b", "a.txt", "/b", ""}), RecordsTestRoot::readLines(favourites()));
    timesHandle.addFileTimeInfoRecords({"/x"}, {"stamp"});
    EXPECT_EQ((QStringList{"/x", "0", "stamp", ""}), RecordsTestRoot::readLines(times()));
}

TEST_F(FavouriteFileInfoHandleTest, FolderStamps) {
    const QString card = root.card();
    timesHandle.clearFileTimeInfo();
    QString stamp = QStringLiteral("untouched");
    // 0 means no record, and the caller's stamp is left alone.
    EXPECT_EQ(0, timesHandle.readFileTimeInfo(card, stamp));
    EXPECT_EQ(QStringLiteral("untouched"), stamp);
    timesHandle.addFileTimeInfoRecords({card, card + "/gone", card + "/sub"}, {"s1", "s2", "s3"});
    EXPECT_EQ(1, timesHandle.readFileTimeInfo(card, stamp));
    EXPECT_EQ(QStringLiteral("s1"), stamp);
    EXPECT_EQ(3, timesHandle.readFileTimeInfo(card + "/sub", stamp));

    timesHandle.updateFileTimeInfo(card + "/sub", "s4");
    timesHandle.updateFileTimeInfo(card + "/absent", "s5");
    EXPECT_EQ(3, timesHandle.readFileTimeInfo(card + "/sub", stamp));
    EXPECT_EQ(QStringLiteral("s4"), stamp);

    // The folder must exist before pruning, which drops records of absent folders such as /gone.
    QDir().mkpath(card + "/sub");
    timesHandle.pruneFileTimeInfo();
    const QStringList kept{card, "0", "s1", "", card + "/sub", "0", "s4", ""};
    EXPECT_EQ(kept, RecordsTestRoot::readLines(times()));
    timesHandle.removeFileTimeInfo(card);
    EXPECT_EQ(0, timesHandle.readFileTimeInfo(card, stamp));
    // Positions close up after a removal: /sub moves from 2 to 1.
    EXPECT_EQ(1, timesHandle.readFileTimeInfo(card + "/sub", stamp));

    // The stamp: modification time and the entries with "." and "..".
    QString folderStamp;
    ReadFolderSize(card + "/sub", folderStamp);
    EXPECT_TRUE(folderStamp.endsWith(QLatin1String("2"))) << folderStamp.toStdString();
    RecordsTestRoot::write(card + "/sub/.hidden", "");
    RecordsTestRoot::write(card + "/sub/seen", "");
    QString after;
    ReadFolderSize(card + "/sub", after);
    // Only the visible file raises the count: 2 + 1 = 3, with .hidden left out.
    EXPECT_TRUE(after.endsWith(QLatin1String("3"))) << after.toStdString();
}
