/*
 * Tests the language menu from the page arithmetic up to the real MainMenu widget. The first test
 * fills the settings, renders each page's picture to the path the menu loads it from, opens the
 * menu on a given page and presses one key. It then compares the language chosen, the page, the
 * dialog result and the picture shown. The other tests call the path, page count and position
 * functions directly, including a count larger than the number table. Page and settings are
 * globals, so they are set before each menu is built.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "LanguageMenuPages.h"
#include "MainMenu.h"
#include "MenuGlobals.h"
#include "MenuPictures.h"
#include "MenuTestSupport.h"
#include "SystemStatusInfo.h"

namespace {

// Settings with distinct values: position p of page 1 holds 50 + p, the
// table's number n holds 100 + n.
void languageMenuTestSettings(int count) {
    systemStatusInfo.LANGUAGE_COUNT = uint8_t(count);
    for (int p = 1; p <= 10; ++p) {
        systemStatusInfo.LANG_LIST[size_t(p - 1)] = uint8_t(50 + p);
    }
    // No row expects 255, so a choice that wrongly read entry 0 would show.
    systemStatusInfo.LanguageTable[0] = 255;
    for (int n = 1; n < 32; ++n) {
        systemStatusInfo.LanguageTable[size_t(n)] = uint8_t(100 + n);
    }
}

struct LanguageMenuTestRow {
    int count;
    int page; // the page shown when the key comes
    int key;
    int chosen; // flag_lang afterwards, -1 unchanged
    int pageAfter;
    bool open; // the menu still open
};

// Page 1 chooses from LANG_LIST, later pages from LanguageTable. When there are more pages,
// position 10 turns forward, and from page 2 on position 1 turns back. With twenty languages page
// 1 holds 1 to 9 and page 2 holds 10 to 17, so key 4, the second position, gives table entry 10,
// which is 110. Page 3 starts at 18 and its positions after language 20 do nothing. Key 11 closes
// without choosing.
const LanguageMenuTestRow languageMenuTestRows[] = {
    // Nine languages, one page.
    {9, 1, 5, 51, 1, false},
    {9, 1, 4, 52, 1, false},
    {9, 1, 12, 53, 1, false},
    {9, 1, 6, 54, 1, false},
    {9, 1, 2, 55, 1, false},
    {9, 1, 9, 56, 1, false},
    {9, 1, 8, 57, 1, false},
    {9, 1, 7, 58, 1, false},
    {9, 1, 13, 59, 1, false},
    {9, 1, 3, -1, 1, true},
    {9, 1, 10, -1, 1, true},
    {9, 1, 14, -1, 1, true},
    {9, 1, 17, -1, 1, true},
    {9, 1, 11, -1, 1, false},
    // Ten: the tenth position chooses.
    {10, 1, 3, 60, 1, false},
    {10, 1, 13, 59, 1, false},
    // Twelve: two pages.
    {12, 1, 3, -1, 2, true},
    {12, 2, 4, 110, 2, false},
    {12, 2, 12, 111, 2, false},
    {12, 2, 6, 112, 2, false},
    {12, 2, 2, -1, 2, true},
    {12, 2, 5, -1, 1, true},
    {12, 2, 11, -1, 2, false},
    {12, 1, 5, 51, 1, false},
    // Twenty: three pages.
    {20, 1, 3, -1, 2, true},
    {20, 2, 4, 110, 2, false},
    {20, 2, 12, 111, 2, false},
    {20, 2, 6, 112, 2, false},
    {20, 2, 2, 113, 2, false},
    {20, 2, 9, 114, 2, false},
    {20, 2, 8, 115, 2, false},
    {20, 2, 7, 116, 2, false},
    {20, 2, 13, 117, 2, false},
    {20, 2, 3, -1, 3, true},
    {20, 3, 4, 118, 3, false},
    {20, 3, 12, 119, 3, false},
    {20, 3, 6, 120, 3, false},
    {20, 3, 2, -1, 3, true},
    {20, 3, 9, -1, 3, true},
    {20, 3, 8, -1, 3, true},
    {20, 3, 7, -1, 3, true},
    {20, 3, 13, -1, 3, true},
    {20, 3, 3, -1, 3, true},
    {20, 3, 5, -1, 2, true},
};

QImage languageMenuTestShown(MainMenu &menu) {
    // Both sides of the comparison are converted to one format, so only the pixels decide.
    return menu.pictureLabel()
        ->pixmap(Qt::ReturnByValue)
        .toImage()
        .convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

TEST(LanguageMenuTest, PositionKeysChooseOrTurnPagesForEachListLength) {
    MenuTestScope scope;
    RecordsTestRoot root;
    const SystemStatusInfo saved = systemStatusInfo;
    // The pages are drawn again only when the count differs from the row before. Keeping rows of
    // one count together saves rendering.
    int drawnCount = 0;
    for (const LanguageMenuTestRow &row : languageMenuTestRows) {
        SCOPED_TRACE(testing::Message()
                     << row.count << " languages, page " << row.page << ", key " << row.key);
        languageMenuTestSettings(row.count);
        // Each page's picture on the system partition, as the build writes them.
        const LanguageMenuList list = languageMenuListFromSettings();
        const auto identity = [](const char *caption) { return QString::fromUtf8(caption); };
        for (int page = 1; drawnCount != row.count && page <= languageMenuPageCount(row.count);
             ++page) {
            const QString path = QString::fromStdString(
                DeviceRoot::map(languageMenuPicture(row.count, page).toStdString()));
            // Saving an image does not create missing folders.
            QDir().mkpath(QFileInfo(path).path());
            ASSERT_TRUE(renderLanguagePage(list, page, identity).save(path));
        }
        drawnCount = row.count;
        // No row chooses 7, so an unchanged setting can be told from a chosen one.
        systemStatusInfo.flag_lang = 7;
        // Page and kind must be in place before the constructor runs, since it takes no arguments
        // and the menu is checked straight afterwards.
        LangSetSteps = uint8_t(row.page);
        MenuFlag = 16;
        MainMenu menu;
        EXPECT_EQ(menu.geometry(), QRect(444, 64, 156, 804));
        EXPECT_EQ(menu.pictureLabel()->geometry(), QRect(0, 0, 156, 737));
        menu.show();
        menuTestPress(&menu, row.key);
        EXPECT_EQ(int(systemStatusInfo.flag_lang), row.chosen < 0 ? 7 : row.chosen);
        EXPECT_EQ(int(LangSetSteps), row.pageAfter);
        EXPECT_EQ(menu.isVisible(), row.open);
        if (!row.open) {
            EXPECT_EQ(menu.result(),
                      row.chosen < 0 ? int(QDialog::Rejected) : int(QDialog::Accepted));
        }
        // The picture shown is the page's own.
        const QString shownPath = QString::fromStdString(
            DeviceRoot::map(languageMenuPicture(row.count, LangSetSteps).toStdString()));
        EXPECT_EQ(languageMenuTestShown(menu),
                  QImage(shownPath).convertToFormat(QImage::Format_Grayscale8));
        EXPECT_EQ(UiFreshMode, 2);
    }
    systemStatusInfo = saved;
    LangSetSteps = 1;
}

TEST(LanguageMenuTest, PicturePathsAndPageCounts) {
    // Up to ten languages one unnumbered page, else numbered pages.
    EXPECT_TRUE(languageMenuPicture(9, 1).endsWith(QStringLiteral("/setLanguageSubMenu.png")));
    EXPECT_TRUE(languageMenuPicture(10, 1).endsWith(QStringLiteral("/setLanguageSubMenu.png")));
    EXPECT_TRUE(languageMenuPicture(12, 1).endsWith(QStringLiteral("/setLanguageSubMenu_1.png")));
    EXPECT_TRUE(languageMenuPicture(20, 3).endsWith(QStringLiteral("/setLanguageSubMenu_3.png")));
    // A first page with successors holds 9 languages, a middle page 8 and a last page 9. So 18
    // fits two pages (9 + 9), 19 needs a third, 26 fills three (9 + 8 + 9) and 27 needs a fourth.
    const int counts[][2] = {{9, 1},  {10, 1}, {11, 2}, {18, 2}, {19, 3},
                             {20, 3}, {26, 3}, {27, 4}, {31, 4}};
    for (const auto &c : counts) {
        EXPECT_EQ(languageMenuPageCount(c[0]), c[1]) << c[0];
    }
}

TEST(LanguageMenuTest, ALongListNeverReadsPastTheTable) {
    LanguageMenuList list;
    list.count = 250;
    // Every table entry is a usable number, so an Empty position can only come from the limit on
    // the index.
    list.table.fill(7);
    // Page 31 names languages 242 to 250, past the 32 numbers the table
    // holds: those positions offer nothing.
    EXPECT_EQ(languageMenuPageCount(250), 31);
    EXPECT_EQ(languageMenuPosition(list, 31, 1).kind, LanguageMenuPosition::Previous);
    // Page 31 starts at language 10 + 29 * 8 = 242, so position 2 would read entry 242 of the
    // table.
    for (int position = 2; position <= 10; ++position) {
        EXPECT_EQ(languageMenuPosition(list, 31, position).kind, LanguageMenuPosition::Empty)
            << position;
    }
    // Within the table the same page arithmetic offers them.
    list.count = 26;
    // Page 3 starts at language 18 in position 2, so position 10 is language 26: the last one, and
    // inside the table.
    EXPECT_EQ(languageMenuPosition(list, 3, 10).kind, LanguageMenuPosition::Language);
}
