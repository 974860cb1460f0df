#include <gtest/gtest.h>

#include <memory>

#include "BookShelf.h"
#include "NewspaperShelf.h"
#include "QuilloTown.h"
#include "ShelfScreens.h"
#include "ShelvesTestSupport.h"
#include "StandInScreen.h"

#include <QLabel>

TEST(ShelfScreensTest, theFactoriesMakeTheShelvesByTheSetting) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(2));
    const auto saved = ScreenOpeners::screenFactories;
    installShelfScreens();
    struct Case {
        int bookStack;
        int status;
        const char *className;
    };
    for (const Case &c :
         {Case{0, 1, "BookShelf"}, Case{0, 6, "NewspaperShelf"}, Case{0, 29, "NewspaperShelf"},
          Case{0, 26, "QuilloTown"}, Case{1, 26, "QuilloTown"}, Case{1, 1, "StandInScreen"},
          Case{1, 30, "StandInScreen"}, Case{2, 6, "StandInScreen"}}) {
        BOOKSTACK = c.bookStack;
        std::unique_ptr<QWidget> screen(ScreenOpeners::makeScreen(c.status));
        EXPECT_STREQ(c.className, screen->metaObject()->className()) << c.bookStack << c.status;
    }
    // The list shelf's maker serves the four items with BOOKSTACK 1.
    QList<int> asked;
    ShelfScreens::listWindowFactory = [&asked](int status) {
        asked << status;
        return new QWidget();
    };
    BOOKSTACK = 1;
    for (int status : {1, 6, 29, 30}) {
        std::unique_ptr<QWidget> screen(ScreenOpeners::makeScreen(status));
        EXPECT_STREQ("QWidget", screen->metaObject()->className());
    }
    EXPECT_EQ((QList<int>{1, 6, 29, 30}), asked);
    ShelfScreens::listWindowFactory = nullptr;
    ScreenOpeners::screenFactories = saved;
}

TEST(ShelfScreensTest, theMenuActionsReachTheShelfInFront) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(20));
    EXPECT_FALSE(ShelfScreens::bookShelfSelectForFavourite());
    EXPECT_FALSE(ShelfScreens::newspaperShelfGotoPage(1));
    pushScreenStatus(1);
    BookShelf *shelf = new BookShelf();
    BookShelfWidget = shelf;
    EXPECT_TRUE(ShelfScreens::bookShelfGotoPage(3));
    EXPECT_EQ(3, shelf->curPage);
    EXPECT_TRUE(ShelfScreens::bookShelfGotoPage(4)); // beyond the pages: nothing
    EXPECT_EQ(3, shelf->curPage);
    EXPECT_TRUE(ShelfScreens::bookShelfSelectForFavourite());
    EXPECT_EQ(7, shelf->selectMode);
    EXPECT_FALSE(shelf->confirmLabel->isHidden());
    BookShelfWidget = nullptr;
    delete shelf;
}
