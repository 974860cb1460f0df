#include <gtest/gtest.h>

#include <QFile>

#include <string>

#include "DeviceRoot.h"
#include "OpenEbook.h"
#include "ReadingWindowTestSupport.h"
#include "RecentFileInfoHandle.h"
#include "RecordPaths.h"

namespace {

struct OpenEbookTestKind {
    const char *name;
    long long size;
    bool kitEpub;
    int type;
    bool big;
    bool htm;
    bool chmOrHtm;
    bool fb2;
};

// The open type and flags by file name and size, first rule wins.
TEST(OpenEbookTest, KindBySuffixAndSize) {
    const OpenEbookTestKind cases[] = {
        {"BOOK.PDF", 50000000, false, 2, false, false, false, false},
        {"a.epub", 2000000, false, 0, true, false, false, false},
        {"a.EPUB", 1299999, false, 0, false, false, false, false},
        {"a.epub", 10, true, 2, false, false, false, false},
        {"a.txt", 30000000, false, 0, false, false, false, false},
        {"a.Tcr", 10, false, 0, false, false, false, false},
        {"a.pdb", 10, false, 0, false, false, false, false},
        {"a.oeb", 10, false, 0, false, false, false, false},
        {"a.prc", 10, false, 0, false, false, false, false},
        {"a.opf", 10, false, 0, false, false, false, false},
        {"a.chm", 1300000, false, 0, true, false, true, false},
        {"a.fb2", 1999999, false, 0, false, false, false, true},
        {"a.fb2", 2000000, false, 0, true, false, false, true},
        {"a.rtf", 999999, false, 0, false, false, false, false},
        {"a.rtf", 1000000, false, 0, true, false, false, false},
        {"a.htm", 1300000, false, 0, true, true, true, false},
        {"a.html", 9000000, false, 0, false, false, false, false},
        {"a.mobi", 9000000, false, 0, false, false, false, false},
        {"a.zip", 9000000, false, 0, false, false, false, false},
        {"a.djvu", 1300000, false, 1, true, false, false, false},
        {"a.djv", 10, false, 1, false, false, false, false},
        {"a.iw44", 10, false, 1, false, false, false, false},
        {"a.IW4", 10, false, 1, false, false, false, false},
        {"a.doc", 10, false, -1, false, false, false, false},
        {"pdf", 10, false, -1, false, false, false, false},
    };
    for (const OpenEbookTestKind &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        const QString name = QString::fromLatin1(c.name);
        const OpenEbookKind kind =
            openEbookKind(name, QStringLiteral("card/") + name, c.size, c.kitEpub);
        EXPECT_EQ(kind.type, c.type);
        EXPECT_EQ(kind.bigFile, c.big);
        EXPECT_EQ(kind.htm, c.htm);
        EXPECT_EQ(kind.chmOrHtm, c.chmOrHtm);
        EXPECT_EQ(kind.fb2, c.fb2);
    }
    // The kit's own folder keeps its ePubs whatever the setting.
    EXPECT_EQ(openEbookKind(QStringLiteral("b.epub"),
                            QStringLiteral("card/Digital Editions/b.epub"), 10, false)
                  .type,
              2);
}

TEST(OpenEbookTest, PositionTextsByOpenType) {
    OpenEbookPosition engine;
    ASSERT_TRUE(parseOpenEbookPosition(0, QStringLiteral("812,5,0,17"), engine));
    EXPECT_EQ(engine.paragraph, 812);
    EXPECT_EQ(engine.word, 5);
    EXPECT_EQ(engine.character, 0);
    EXPECT_EQ(engine.page, 17);
    OpenEbookPosition three;
    EXPECT_FALSE(parseOpenEbookPosition(0, QStringLiteral("812,5,0"), three));
    EXPECT_FALSE(parseOpenEbookPosition(0, QStringLiteral("1,2,3,4,5"), three));

    OpenEbookPosition djvu;
    ASSERT_TRUE(parseOpenEbookPosition(1, QStringLiteral("42"), djvu));
    EXPECT_EQ(djvu.page, 42);

    OpenEbookPosition kit;
    ASSERT_TRUE(parseOpenEbookPosition(2, QStringLiteral("#pg=3@@@3"), kit));
    EXPECT_EQ(kit.location, QStringLiteral("#pg=3"));
    EXPECT_EQ(kit.page, 3);
    // A location holding "@" still loads: the fields are found from the
    // end.
    OpenEbookPosition at;
    ASSERT_TRUE(parseOpenEbookPosition(2, QStringLiteral("mail@example/ch2@@@12"), at));
    EXPECT_EQ(at.location, QStringLiteral("mail@example/ch2"));
    EXPECT_EQ(at.page, 12);
    EXPECT_FALSE(parseOpenEbookPosition(2, QStringLiteral("loc@@12"), at));
}

class OpenEbookRefusalTest : public testing::Test {
protected:
    ReadingWindowTestScope scope;

    int recentCount() {
        FileInfoRecord first[5];
        return recentFileInfoHandle.countRecentFiles(first);
    }
};

// Engine books of any size open (on sparse files): the engine holds the
// beginning of one past its bound and says so; a size refused here said
// "big file!" and "Not support!" of books the tools read. The model's row
// size still grows with the file.
TEST_F(OpenEbookRefusalTest, EngineBooksOfAnySizeOpen) {
    for (const long long size : {30799999LL, 30800000LL, 100000000LL}) {
        const std::string name = "big-" + std::to_string(size) + ".txt";
        scope.sparse(name, size);
        QTimer::singleShot(0, [] {
            EXPECT_EQ(SystemCurStatusFlag, ReadingWindowStatus);
            ReadingBridge::closeBook();
        });
        EXPECT_EQ(openEbook(scope.folder(), QString::fromStdString(name), QString(), QString()), 0)
            << size;
        EXPECT_EQ(TextModelRowSize, (size + 100000) / 100) << size;
        EXPECT_EQ(scope.messages(), std::vector<int>{}) << size;
        EXPECT_EQ(SystemCurStatusFlag, 0);
    }
    // Page documents of any size are not refused by it.
    scope.sparse("huge.djvu", 40000000);
    const OpenEbookKind kind =
        openEbookKind(QStringLiteral("huge.djvu"), QString(), 40000000, false);
    EXPECT_EQ(kind.type, 1);
}

TEST_F(OpenEbookRefusalTest, MissingAndUnsupportedFiles) {
    EXPECT_EQ(openEbook(scope.folder(), QStringLiteral("gone.txt"), QString(), QString()), 2);
    EXPECT_EQ(scope.messages(), std::vector<int>{17});
    EXPECT_EQ(OpenBookPath, scope.folder() + QStringLiteral("/gone.txt"));
    EXPECT_EQ(recentCount(), 0);

    // An unknown suffix is refused with "Not support!" (a key that did
    // nothing would leave the reader guessing) and is no recent book.
    scope.write("notes.doc", "words");
    EXPECT_EQ(openEbook(scope.folder() + QStringLiteral("/"), QStringLiteral("notes.doc"),
                        QString(), QString()),
              2);
    EXPECT_EQ(scope.messages(), (std::vector<int>{17, 16}));
    EXPECT_EQ(OpenBookPath, scope.folder() + QStringLiteral("/notes.doc"));
    EXPECT_EQ(recentCount(), 0);
}

// A file that opens nothing (text under a page document's name, a picture
// under a book's, an empty text) shows "Not support!" or the empty-book
// text and does not join the recent books; a book left before it showed
// does not either.
TEST_F(OpenEbookRefusalTest, BooksThatOpenNothingAreNoRecentBooks) {
    scope.write("text.pdf", "This is plain text, not a page document.\n");
    scope.write("photo.fb2",
                std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(300, 'x'));
    scope.write("empty.txt", "");
    for (const char *name : {"text.pdf", "photo.fb2", "empty.txt"}) {
        SCOPED_TRACE(name);
        ReadingWindowTestScope::read(scope.folder(), QString::fromLatin1(name),
                                     [] { EXPECT_TRUE(ReadingWindowTestScope::waitForLeaving()); });
        EXPECT_EQ(recentCount(), 0);
    }
    EXPECT_EQ(scope.messagesOf(16), 2);
    EXPECT_EQ(scope.messagesOf(46), 1);

    scope.write("a.txt", readingWindowTestText(5));
    QTimer::singleShot(0, [] { ReadingBridge::closeBook(); });
    EXPECT_EQ(openEbook(scope.folder(), QStringLiteral("a.txt"), QString(), QString()), 0);
    EXPECT_EQ(recentCount(), 0);
}

// A book is opened while a reading window lies below the screen in front:
// refused with the message, nothing changed.
TEST_F(OpenEbookRefusalTest, SecondOpeningRefused) {
    scope.write("a.txt", readingWindowTestText(5));
    pushScreenStatus(ReadingWindowStatus);
    pushScreenStatus(19);
    EXPECT_EQ(openEbook(scope.folder(), QStringLiteral("a.txt"), QString(), QString()), 2);
    EXPECT_EQ(scope.messages(), std::vector<int>{46});
    EXPECT_EQ(recentCount(), 0);
    EXPECT_TRUE(OpenBookPath.isEmpty());
    EXPECT_EQ(SystemCurStatusFlag, 19);
}

// Opening the same book twice leaves one recent record; one chosen in the
// recent list (status 9) adds none.
TEST_F(OpenEbookRefusalTest, OneRecentRecord) {
    scope.write("a.txt", readingWindowTestText(5));
    scope.write("b.txt", readingWindowTestText(5));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ReadingWindowTestScope::read(scope.folder(), QStringLiteral("a.txt"), nullptr),
                  0);
    }
    EXPECT_EQ(recentCount(), 1);
    FileInfoRecord record;
    recentFileInfoHandle.readRecentFileRecord(record, 1);
    // Under its device folder, as the other records name their books.
    EXPECT_EQ(record.fileDir.toStdString(), DeviceRoot::unmap(scope.folder().toStdString()));
    EXPECT_NE(record.fileDir, scope.folder());
    EXPECT_EQ(record.fileName, QStringLiteral("a.txt"));

    pushScreenStatus(9);
    EXPECT_EQ(ReadingWindowTestScope::read(scope.folder(), QStringLiteral("b.txt"), nullptr), 0);
    EXPECT_EQ(recentCount(), 1);
}

} // namespace
