/*
 * Checks the list of recent books, a text file of five-line records, newest first and sixteen at
 * most. Each test gets a fresh temporary root, fills the list as raw lines or through the handle,
 * then compares the handle's answers or the exact file contents. The two helpers give the same
 * book in its two forms, file lines and record object. Positions in the list count from 1.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "RecentFileInfoHandle.h"
#include "RecordsTestRoot.h"

namespace {

// The fifth, empty line is part of the record. readLines chops a single closing line feed, so a
// file ending in "\x01\n\n" still yields that empty string as its last element.
QStringList recentTestRecord(const QString &folder, const QString &name) {
    return {folder, name, QStringLiteral("unknown"), QString(QChar(1)), QString()};
}

FileInfoRecord recentTestBook(const QString &folder, const QString &name) {
    // The object takes the name before the folder, the reverse of the order in the file.
    return FileInfoRecord{name, folder, QStringLiteral("unknown"), QString(QChar(1))};
}

class RecentFileInfoHandleTest : public testing::Test {
protected:
    QString recent() const { return root.etc("/recentfileinfo"); }

    // Declared before handle, so the temporary root is in place when the handle is constructed and
    // goes away only after it.
    RecordsTestRoot root;
    RecentFileInfoHandle handle;
};

} // namespace

TEST_F(RecentFileInfoHandleTest, AddsKeepSixteenNewestFirst) {
    handle.clearRecentFiles();
    // A cleared list holds one line feed rather than nothing. It counts as no records, and the
    // next add leaves no blank line before its record.
    EXPECT_EQ(QByteArray("\n"), RecordsTestRoot::read(recent()));
    EXPECT_EQ(0, handle.countRecentFiles(nullptr));
    handle.addRecentFileRecord(recentTestBook("/b", "1.txt"));
    EXPECT_EQ(recentTestRecord("/b", "1.txt"), RecordsTestRoot::readLines(recent()));
    for (int i = 2; i <= 17; ++i) {
        handle.addRecentFileRecord(
            recentTestBook(QStringLiteral("/f%1").arg(i), QStringLiteral("%1.txt").arg(i)));
    }
    QStringList expected;
    for (int i = 17; i >= 2; --i) {
        expected +=
            recentTestRecord(QStringLiteral("/f%1").arg(i), QStringLiteral("%1.txt").arg(i));
    }
    EXPECT_EQ(expected, RecordsTestRoot::readLines(recent()));
    FileInfoRecord firstFive[5];
    // The count covers the whole list although the array takes only the first five: 17, 16, 15,
    // 14, 13.
    EXPECT_EQ(16, handle.countRecentFiles(firstFive));
    EXPECT_EQ(QStringLiteral("13.txt"), firstFive[4].fileName);
}

TEST_F(RecentFileInfoHandleTest, EveryListedBookIsFound) {
    QStringList lines;
    for (int i = 1; i <= 16; ++i) {
        lines += recentTestRecord(QStringLiteral("/f%1").arg(i), QStringLiteral("%1.txt").arg(i));
    }
    RecordsTestRoot::writeLines(recent(), lines);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(1, handle.isInRecentFiles(recentTestBook(QStringLiteral("/f%1").arg(i),
                                                           QStringLiteral("%1.txt").arg(i))))
            << "book " << i;
    }
    // Folders are compared as written, so a closing slash makes another book; folder and name must
    // also match within the same record.
    EXPECT_EQ(0, handle.isInRecentFiles(recentTestBook("/f1/", "1.txt")));
    EXPECT_EQ(0, handle.isInRecentFiles(recentTestBook("/f1", "2.txt")));

    FileInfoRecord found = recentTestBook("/f15", "15.txt");
    // Emptied so that the check below shows the location being filled from the stored record.
    found.location.clear();
    EXPECT_EQ(15, handle.findRecentFile(found));
    EXPECT_EQ(QStringLiteral("unknown"), found.location);
    FileInfoRecord byName{"16.txt", "", "", ""};
    EXPECT_EQ(16, handle.findRecentFileByName(byName));
    FileInfoRecord record;
    handle.readRecentFileRecord(record, 3);
    EXPECT_EQ(QStringLiteral("/f3"), record.fileDir);
    // The record still holds book 3 here, so the empty folder shows that a position past the end
    // resets it.
    handle.readRecentFileRecord(record, 30);
    EXPECT_EQ(QString(), record.fileDir);
    QStringList paths;
    EXPECT_EQ(1, handle.searchRecentFiles("12.TXT", paths));
    EXPECT_EQ(QStringList{"/f12/12.txt"}, paths);
}

TEST_F(RecentFileInfoHandleTest, RemovalsAndShortRecords) {
    RecordsTestRoot::writeLines(recent(), recentTestRecord("/a", "1.txt") +
                                              recentTestRecord("/b", "2.txt") +
                                              recentTestRecord("/a", "1.txt"));
    // One call removes both copies of the book, the first and the third record.
    handle.removeRecentFile(recentTestBook("/a", "1.txt"));
    EXPECT_EQ(recentTestRecord("/b", "2.txt"), RecordsTestRoot::readLines(recent()));
    handle.removeRecentFileRecord(3);
    EXPECT_EQ(recentTestRecord("/b", "2.txt"), RecordsTestRoot::readLines(recent()));
    handle.removeRecentFileRecord(1);
    // Removing the last record leaves a file of zero bytes, not the line feed of a cleared list; a
    // file that was gone would read as "<missing>".
    EXPECT_EQ(QByteArray(), RecordsTestRoot::read(recent()));

    // A last record without its fifth line is not counted until a rewrite
    // gives it one.
    RecordsTestRoot::writeLines(recent(), recentTestRecord("/a", "1.txt") +
                                              recentTestRecord("/b", "2.txt").mid(0, 4));
    EXPECT_EQ(1, handle.countRecentFiles(nullptr));
    // Position 0 names no record, so nothing is removed, yet the file is rewritten and the second
    // record gains its fifth line.
    handle.removeRecentFileRecord(0);
    EXPECT_EQ(2, handle.countRecentFiles(nullptr));
}

TEST_F(RecentFileInfoHandleTest, AnAddToAMissingFileKeepsTheBook) {
    handle.addRecentFileRecord(recentTestBook("/b", "first.txt"));
    EXPECT_EQ(recentTestRecord("/b", "first.txt"), RecordsTestRoot::readLines(recent()));
    EXPECT_EQ(1, handle.countRecentFiles(nullptr));
}

// A list grown to a million records is read as the sixteen it may hold:
// counted, shown and added to as such.
TEST_F(RecentFileInfoHandleTest, AMillionRecordsReadAsSixteen) {
    {
        QFile file(recent());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 1; i <= 16; ++i) {
            bytes += "/f" + QByteArray::number(i) + '\n' + QByteArray::number(i) +
                     ".txt\nunknown\n\x01\n\n";
        }
        // The rest one record again and again, as fast to write.
        bytes += QByteArray("/f\nf.txt\nunknown\n\x01\n\n").repeated(1000000 - 16);
        file.write(bytes);
    }
    FileInfoRecord firstFive[5];
    EXPECT_EQ(16, handle.countRecentFiles(firstFive));
    EXPECT_EQ(QStringLiteral("5.txt"), firstFive[4].fileName);
    FileInfoRecord last;
    handle.readRecentFileRecord(last, 16);
    EXPECT_EQ(QStringLiteral("/f16"), last.fileDir);
    // The new book takes the first place and books 1 to 15 follow; book 16 and the 999,984
    // repeated records are dropped from the file.
    handle.addRecentFileRecord(recentTestBook("/new", "new.txt"));
    QStringList expected = recentTestRecord("/new", "new.txt");
    for (int i = 1; i <= 15; ++i) {
        expected +=
            recentTestRecord(QStringLiteral("/f%1").arg(i), QStringLiteral("%1.txt").arg(i));
    }
    EXPECT_EQ(expected, RecordsTestRoot::readLines(recent()));
}
