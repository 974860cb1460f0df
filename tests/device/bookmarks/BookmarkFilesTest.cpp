#include <gtest/gtest.h>

#include "BookmarkFiles.h"
#include "BookmarkScreensFixture.h"

// Only a regular bookmark file inside the card or the flash, once its path
// is resolved, may be deleted.
TEST_F(BookmarkScreensTest, OnlyRegularBookmarkFilesOfTheStoragesAreRemovable) {
    writeTree({});
    RecordsTestRoot::write(books() + "/a.1.bmk", "a");
    RecordsTestRoot::write(root.flash("/b.2.bmk"), "b");
    RecordsTestRoot::write(books() + "/novel.txt", "book");
    RecordsTestRoot::write(root.etc("/c.3.bmk"), "outside");
    RecordsTestRoot::write(root.top("/elsewhere/d.4.bmk"), "outside");
    QDir().mkpath(books() + "/folder.5.bmk");
    ASSERT_TRUE(QFile::link(books() + "/a.1.bmk", books() + "/link.6.bmk"));
    ASSERT_TRUE(QFile::link(root.top("/elsewhere"), books() + "/away"));
    const struct {
        QString path;
        bool removable;
    } cases[] = {
        {books() + "/a.1.bmk", true},
        {root.flash("/b.2.bmk"), true},
        {books() + "/novel.txt", false},
        {root.etc("/c.3.bmk"), false},
        {books() + "/" + QDir(books()).relativeFilePath(root.etc("/c.3.bmk")),
         false},                            // climbing out
        {books() + "/away/d.4.bmk", false}, // through a link to outside
        {books() + "/folder.5.bmk", false},
        {books() + "/link.6.bmk", false},
        {books(), false},
        {"/", false},
        {QString(), false},
        {books() + "/missing.7.bmk", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.removable, BookmarkFiles::isRemovableBookmark(c.path)) << c.path.toStdString();
    }
    const auto before = snapshot({});
    for (const auto &c : cases) {
        if (!c.removable) {
            EXPECT_FALSE(BookmarkFiles::removeBookmark(c.path) && QFileInfo::exists(c.path))
                << c.path.toStdString();
        }
    }
    EXPECT_EQ(before, snapshot({}));
    EXPECT_TRUE(BookmarkFiles::removeBookmark(books() + "/a.1.bmk"));
    EXPECT_FALSE(QFileInfo::exists(books() + "/a.1.bmk"));
    EXPECT_TRUE(QFileInfo(books() + "/link.6.bmk").isSymLink());
}

// The sections of the bookmark list in one pass: keys and counts.
TEST_F(BookmarkScreensTest, ReadsEverySectionOfTheBookmarkList) {
    RecordsTestRoot::writeLines(
        RecordsTestRoot::etc("/bookmarksinfo"),
        {"novel:", books(), "novel.1.bmk", "0", "",       books(),     "novel.3.bmk",
         "1",      "",      "Endnovel:",   "",  "my:",    books(),     "my.2.bmk",
         "0",      "",      "Endmy:",      "",  "empty:", "Endempty:", ""});
    const QVector<BookmarkSectionInfo> sections = BookmarkFiles::readSections();
    ASSERT_EQ(3, sections.size());
    EXPECT_EQ(QStringLiteral("novel"), sections[0].name);
    EXPECT_EQ(2, sections[0].count);
    EXPECT_EQ(QStringLiteral("my"), sections[1].name);
    EXPECT_EQ(1, sections[1].count);
    EXPECT_EQ(QStringLiteral("empty"), sections[2].name);
    EXPECT_EQ(0, sections[2].count);
    QFile::remove(RecordsTestRoot::etc("/bookmarksinfo"));
    EXPECT_TRUE(BookmarkFiles::readSections().isEmpty());
}
