/*
 * Checks that the installed factories build the favourites and recent-books screens through the
 * shared openers, and that both take their texts from an installed translator. Each test declares
 * its FavouriteRecentScope first, so that hooks, globals and the scratch root are ready before a
 * screen is made.
 */
#include <gtest/gtest.h>

#include <QTranslator>

#include "FavouriteFile.h"
#include "FavouriteRecentTestSupport.h"
#include "RecentFile.h"

TEST(FavouriteRecentWiringTest, TheFramesOpenersMakeBothScreens) {
    FavouriteRecentScope scope;
    // The factories are shared by the whole process, so the set found here is put back at the end
    // of the test.
    const auto savedFactories = ScreenOpeners::screenFactories;
    installFavouriteAndRecentScreens();
    EXPECT_TRUE(favouriteRecentHooks().openPhotoView);
    EXPECT_TRUE(favouriteRecentHooks().showMessage);

    screenOpeners.openFavouriteFile();
    auto *favourites = qobject_cast<FavouriteFile *>(FavouriteFileWidget);
    ASSERT_NE(favourites, nullptr);
    EXPECT_EQ(SystemCurStatusFlag, FavouriteFile::Status);
    EXPECT_EQ(favourites->geometry(), QRect(0, 0, 600, 800));
    FavouriteFile::selectForDelete();
    EXPECT_EQ(favourites->mode(), 4);

    screenOpeners.openRecentFile();
    auto *recent = qobject_cast<RecentFile *>(RecentFileWidget);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(SystemCurStatusFlag, RecentFile::Status);
    RecentFile::selectForFavourite();
    EXPECT_EQ(recent->mode(), 7);
    EXPECT_EQ(SystemMenuStep, 2);

    // The scope's destructor only sets these two pointers to null, so the screens have to be
    // deleted here.
    delete FavouriteFileWidget;
    delete RecentFileWidget;
    ScreenOpeners::screenFactories = savedFactories;
}

TEST(FavouriteRecentWiringTest, RussianTexts) {
    FavouriteRecentScope scope;
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(":/translations/quillo_ru.qm")));
    QCoreApplication::installTranslator(&russian);
    {
        // No records were written, so both lists show their empty text. The inner block destroys
        // the screens before the translator is removed.
        RecentFile recent;
        EXPECT_EQ(recent.titleText(), QStringLiteral("История просмотров"));
        EXPECT_EQ(recent.pageText(), QStringLiteral("Файл отсутствует!"));
        FavouriteFile favourites;
        EXPECT_EQ(favourites.titleText(), QStringLiteral("Избранное"));
        EXPECT_EQ(favourites.pageText(), QStringLiteral("Файл отсутствует!"));
    }
    QCoreApplication::removeTranslator(&russian);
}
