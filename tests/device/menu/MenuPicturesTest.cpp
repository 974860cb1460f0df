/*
 * Checks the menu pictures against the tables that drive the menus: a picture's dark rows must
 * fall in the same 67-pixel screen bands as the entries of its kind. The helpers turn a picture
 * and the entry table into sets of bands, which the tests compare. Further tests check which
 * picture a menu shows for a language, how language pages are drawn, and the tables of names,
 * images, folders and catalogues. The language and the menu kind are globals, so they are set
 * before a menu is built.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "DeviceRoot.h"
#include "LanguageMenuPages.h"
#include "MainMenu.h"
#include "MenuEntries.h"
#include "MenuGlobals.h"
#include "MenuPictures.h"
#include "MenuResources.h"
#include "MenuTestSupport.h"
#include "SystemPictures.h"
#include "SystemStatusInfo.h"

namespace {

// Label sizes of the menu pictures by kind.
struct MenuPicturesTestSize {
    // The same number selects the entries in menuEntries(), the screen position from menuKind()
    // and the menu through MenuFlag.
    int kind;
    const char *file;
    int width, height;
} const menuPicturesTestSizes[] = {
    {0, "/fileExplorerSubMenu.png", 156, 670},
    {1, "/musicPlaySubMenu.png", 156, 335},
    {5, "/bookMarkSubMenu.png", 156, 335},
    {6, "/photoExplorerSubMenu.png", 156, 467},
    {7, "/bookMarkdescriptionSubMenu.png", 156, 138},
    {8, "/bookshelfSubMenu.png", 156, 402},
    {9, "/recentSubMenu.png", 156, 402},
    {14, "/autoShutDownSubMenu.png", 156, 473},
    {15, "/factorySetSubMenu.png", 340, 134},
    {22, "/favouriteSubMenu.png", 156, 335},
    {23, "/newsShelfSubMenu.png", 156, 402},
    {24, "/keyIndexSubMenu.png", 156, 268},
    {25, "/assitEncryptSubMenu.png", 156, 201},
    {27, "/setDLPathSubMenu.png", 156, 201},
    {28, "/formatPathSubMenu.png", 156, 201},
    {30, "/bookshelfSubMenuX.png", 156, 797},
};

// Rows of the picture (whose top lies at screen y top) that hold dark
// pixels, as screen bands; -1 for a dark row outside every band.
QSet<int> menuPicturesTestDarkBands(const QImage &picture, int top) {
    // One byte a pixel lets the loop below index a scan line directly by x.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QSet<int> bands;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (line[x] < 160) {
                const int screenY = top + y;
                // Twelve bands of 67 rows make up the 804. With a top of 64, picture row 10 is
                // screen row 74 and falls in band 74 / 67 = 1. The test for negative rows has to
                // come before the division, because -3 / 67 truncates to 0 and would pass as band
                // 0.
                bands << (screenY >= 0 && screenY < 804 ? screenY / 67 : -1);
                // A single dark pixel settles the row, so the rest of it need not be read.
                break;
            }
        }
    }
    return bands;
}

// The bands of a kind's entries, as Part of the kind's key table.
QSet<int> menuPicturesTestEntryBands(int kind) {
    QSet<int> bands;
    for (const MenuEntry &entry : menuEntries()) {
        if (entry.kind == kind) {
            // Entries sharing a band collapse into one member, just as the many dark rows of one
            // caption do on the picture's side.
            bands << entry.band;
        }
    }
    return bands;
}

} // namespace

TEST(MenuPicturesTest, EveryLanguageFolderHoldsEachKindsPictureInItsBands) {
    MenuTestScope scope;
    ensureMenuPictures();
    const QStringList folders = {
        QStringLiteral(":/image/English_Uk"), QStringLiteral(":/image/Russian"),
        QStringLiteral(":/image/English_Us"), QStringLiteral(":/image/Simp_Chinese"),
        QStringLiteral(":/image/Turkey"),     QStringLiteral(":/image/Esthonia")};
    for (const QString &folder : folders) {
        for (const MenuPicturesTestSize &size : menuPicturesTestSizes) {
            SCOPED_TRACE((folder + QLatin1String(size.file)).toStdString());
            const QImage picture(folder + QLatin1String(size.file));
            // Stops here on a missing picture; the checks that follow would only repeat the
            // failure on an empty image.
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), QSize(size.width, size.height));
            const MenuKind *kind = menuKind(size.kind);
            ASSERT_NE(kind, nullptr);
            // Comparing whole sets fails in both directions: an entry whose band has no caption,
            // and dark pixels in a band that has no entry. A stray -1 fails as well, unless an
            // entry carries that band.
            EXPECT_EQ(menuPicturesTestDarkBands(picture, kind->y),
                      menuPicturesTestEntryBands(size.kind));
        }
    }
    // Russian captions differ from the English ones; every other language
    // shows the English picture.
    EXPECT_NE(QImage(QStringLiteral(":/image/Russian/recentSubMenu.png")),
              QImage(QStringLiteral(":/image/English_Uk/recentSubMenu.png")));
    EXPECT_EQ(QImage(QStringLiteral(":/image/German/recentSubMenu.png")),
              QImage(QStringLiteral(":/image/English_Uk/recentSubMenu.png")));
}

TEST(MenuPicturesTest, TheMenuShowsItsLanguagesPictureAtItsTopLeft) {
    MenuTestScope scope;
    ensureMenuPictures();
    // The status block is global, so a copy is kept here and put back at the end, or the last
    // language set would leak into later tests.
    const SystemStatusInfo saved = systemStatusInfo;
    struct Case {
        int lang;
        int kind;
        const char *path;
    } cases[] = {{3, 0, ":/image/English_Uk/fileExplorerSubMenu.png"},
                 {10, 9, ":/image/Russian/recentSubMenu.png"},
                 {1, 15, ":/image/Simp_Chinese/factorySetSubMenu.png"},
                 {9, 28, ":/image/English_Us/formatPathSubMenu.png"},
                 {200, 30, ":/image/English_Us/bookshelfSubMenuX.png"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // MainMenu takes neither language nor kind as an argument, so both globals must hold the
        // case's values before the constructor runs.
        systemStatusInfo.flag_lang = uint8_t(c.lang);
        MenuFlag = uint8_t(c.kind);
        MainMenu menu;
        ASSERT_NE(menu.pictureLabel(), nullptr);
        const QImage expected(QString::fromLatin1(c.path));
        EXPECT_EQ(menu.pictureLabel()->geometry(), QRect(QPoint(0, 0), expected.size()));
        // QImage equality also takes the pixel format into account, and a trip through QPixmap may
        // change it. Converting back first leaves the pixels as the only difference that counts.
        EXPECT_EQ(menu.pictureLabel()
                      ->pixmap(Qt::ReturnByValue)
                      .toImage()
                      .convertToFormat(expected.format()),
                  expected);
    }
    systemStatusInfo = saved;
}

TEST(MenuPicturesTest, LanguagePagesDrawOnlyTheirOfferedPositions) {
    MenuTestScope scope;
    // Stands in for the translation step: each caption is drawn as it is given, so the result does
    // not depend on a loaded catalogue.
    const auto identity = [](const char *caption) { return QString::fromUtf8(caption); };
    struct Case {
        int count;
        int page;
        // Band 11 belongs to every case, however short the page: 12 languages on page 2 fill bands
        // 1 to 4, and close still sits in 11 with the bands between left blank.
        QSet<int> bands; // position p lies in band p, close in band 11
    } cases[] = {
        {9, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        {10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {12, 2, {1, 2, 3, 4, 11}},
        {20, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {20, 3, {1, 2, 3, 4, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " page " << c.page);
        LanguageMenuList list;
        list.count = c.count;
        list.first = {{3, 4, 10, 11, 5, 2, 8, 7, 6, 11}};
        // The remainder keeps each value below 31, the number of language names; slot 31 wraps
        // round to 0.
        for (int n = 0; n < 32; ++n) {
            list.table[size_t(n)] = uint8_t(n % 31);
        }
        const QImage page = renderLanguagePage(list, c.page, identity);
        EXPECT_EQ(page.size(), QSize(156, 737));
        // The page is taken to start at screen row 64, so its 737 rows end before row 801 and stay
        // within the twelve bands; no row can yield -1.
        EXPECT_EQ(menuPicturesTestDarkBands(page, 64), c.bands);
    }
    // The staged factory page (nine languages) and the version picture.
    const QImage factory(
        QString::fromStdString(DeviceRoot::map(SystemPictures::languageMenuPage(9, 1))));
    // A file that is absent or unreadable loads as an empty image, so the size check also proves
    // that the picture was staged.
    EXPECT_EQ(factory.size(), QSize(156, 737));
    EXPECT_EQ(
        QImage(QString::fromStdString(DeviceRoot::map(SystemPictures::versionPicture()))).size(),
        QSize(500, 540));
}

TEST(MenuPicturesTest, ResourceTables) {
    EXPECT_EQ(LanguageNameList().at(9), QStringLiteral("Return"));
    EXPECT_EQ(languageDisplayName(0), QString::fromUtf8("简体中文"));
    EXPECT_EQ(languageDisplayName(1), QString::fromUtf8("繁体中文"));
    EXPECT_EQ(LanguageNameList().size(), 31);
    EXPECT_EQ(FontNameList().at(4), QStringLiteral("KZ Arial"));
    EXPECT_EQ(MenuImagePool().size(), 71);
    // The pool is addressed by index and may hold the same path twice. Dropping the duplicate
    // would shift the later entries, such as 23 and 68 checked below.
    EXPECT_EQ(MenuImagePool().at(19), MenuImagePool().at(16));
    EXPECT_EQ(MenuImagePool().at(16), QStringLiteral(":/image/books1.png"));
    EXPECT_EQ(MenuImagePool().at(23), QStringLiteral(":/image/button6.png"));
    EXPECT_EQ(MusicMenuImages().at(5), QStringLiteral(":/image/stop.png"));
    EXPECT_EQ(MusicMenuImages().at(0), MenuImagePool().at(68));
    struct Lang {
        // Languages 0 and 1 share a picture folder but not a catalogue. 9, whose name is "Return",
        // and 31, one past the last name, both get the English_Us folder and the catalogue with no
        // language suffix.
        int lang;
        const char *folder;
        const char *catalogue;
    } langs[] = {{0, ":/image/Simp_Chinese", ":/translations/quillo_zhj.qm"},
                 {1, ":/image/Simp_Chinese", ":/translations/quillo_zhf.qm"},
                 {3, ":/image/English_Uk", ":/translations/quillo_en.qm"},
                 {4, ":/image/English_Us", ":/translations/quillo_en.qm"},
                 {9, ":/image/English_Us", ":/translations/quillo_.qm"},
                 {10, ":/image/Russian", ":/translations/quillo_ru.qm"},
                 {19, ":/image/Czechic", ":/translations/quillo_cze.qm"},
                 {31, ":/image/English_Us", ":/translations/quillo_.qm"}};
    for (const Lang &l : langs) {
        EXPECT_EQ(menuImageFolder(l.lang), QLatin1String(l.folder)) << l.lang;
        EXPECT_EQ(languageCatalogue(l.lang), QLatin1String(l.catalogue)) << l.lang;
    }
}
