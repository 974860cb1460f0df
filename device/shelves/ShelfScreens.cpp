#include "ShelfScreens.h"

#include "BookShelf.h"
#include "NewspaperShelf.h"
#include "QuilloTown.h"
#include "ScreenOpeners.h"

std::function<QWidget *(int status)> ShelfScreens::listWindowFactory;

namespace {

NineRowShelf *shelfScreensOf(QWidget *screen) {
    return qobject_cast<NineRowShelf *>(screen);
}

} // namespace

bool ShelfScreens::bookShelfSelectForFavourite() {
    NineRowShelf *shelf = shelfScreensOf(BookShelfWidget);
    if (shelf != nullptr) {
        shelf->selectForFavourite();
    }
    return shelf != nullptr;
}

bool ShelfScreens::bookShelfGotoPage(int page) {
    NineRowShelf *shelf = shelfScreensOf(BookShelfWidget);
    if (shelf != nullptr) {
        shelf->gotoPage(page);
    }
    return shelf != nullptr;
}

bool ShelfScreens::newspaperShelfSelectForFavourite() {
    NineRowShelf *shelf = shelfScreensOf(NewspaperShelfWidget);
    if (shelf != nullptr) {
        shelf->selectForFavourite();
    }
    return shelf != nullptr;
}

bool ShelfScreens::newspaperShelfGotoPage(int page) {
    NineRowShelf *shelf = shelfScreensOf(NewspaperShelfWidget);
    if (shelf != nullptr) {
        shelf->gotoPage(page);
    }
    return shelf != nullptr;
}

QWidget *ShelfScreens::make(int status) {
    switch (status) {
    case 1:
    case 6:
    case 29:
    case 30:
        if (BOOKSTACK == 1) {
            return listWindowFactory ? listWindowFactory(status) : nullptr;
        }
        if (BOOKSTACK != 0) {
            return nullptr;
        }
        if (status == 1) {
            return new BookShelf();
        }
        return new NewspaperShelf();
    case QuilloTown::Status:
        return new QuilloTown();
    default:
        return nullptr;
    }
}

void ShelfScreens::install() {
    for (int status : {1, 6, 29, 30, int(QuilloTown::Status)}) {
        ScreenOpeners::screenFactories[status] = &ShelfScreens::make;
    }
}

void installShelfScreens() {
    ShelfScreens::install();
}
