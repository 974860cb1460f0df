#include "BookmarkScreenHooks.h"

#include <QFileInfo>
#include <QWidget>

#include "BookMarkDescription.h"
#include "BookMarks.h"
#include "BookmarkGlobals.h"
#include "Ebook_Function.h"
#include "EinkGlobals.h"
#include "MainMenu.h"
#include "MenuGlobals.h"
#include "ReadVQKInfoHandle.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"

namespace {

// Pops the status and hides the bookmarks list; the object stays until its
// opener runs again.
void bookmarkHooksCloseBookMarks() {
    popScreenStatus();
    UiFreshMode = 0;
    if (BookMarksWidget != nullptr) {
        BookMarksWidget->close();
    }
}

// Pops the status and closes the detail screen; the bookmarks list below,
// when it is in front again and lists books with bookmarks, reloads.
void bookmarkHooksReturnToBookMarks() {
    popScreenStatus();
    UiFreshMode = 0;
    if (BookMarkDescriptionWidget != nullptr) {
        BookMarkDescriptionWidget->close();
    }
    auto *list = qobject_cast<BookMarks *>(BookMarksWidget);
    if (list != nullptr && SystemCurStatusFlag == BookMarks::kStatus && list->mode() == 0) {
        list->loadList();
    }
}

BookmarkScreenHooks bookmarkHooksDefaults() {
    BookmarkScreenHooks hooks;
    hooks.openBookMarkDescription = [](int enterFrom, const QString &bookPath) {
        bookMarkDescriptionEnterFrom = enterFrom;
        bookMarkDescriptionBookPath = bookPath;
        screenOpeners.openBookMarkDescription(enterFrom, bookPath);
    };
    hooks.closeBookMarks = bookmarkHooksCloseBookMarks;
    hooks.returnToBookMarks = bookmarkHooksReturnToBookMarks;
    hooks.openEbook = [](const QString &folder, const QString &fileName, const QString &,
                         const QString &, const QString &) {
        if (Ebook_Function::hooks.openEbook) {
            Ebook_Function::hooks.openEbook(folder, fileName, nullptr);
        }
    };
    hooks.openPackage = [](QWidget *parent, const QString &fileName, const QString &folder) {
        auto *handler = new ReadVQKInfoHandle(parent);
        handler->openPackage(fileName, folder);
    };
    // Until the reading engine answers: the file's size, no cover or authors.
    hooks.getShelfBookInfo = [](const QString &path, BookmarkBookInfo &info) {
        info.size = QFileInfo(path).size();
    };
    hooks.runMainMenu = [](int menuKind) { return runListScreenMenu(menuKind); };
    return hooks;
}

} // namespace

BookmarkScreenHooks &bookmarkScreenHooks() {
    static BookmarkScreenHooks hooks = bookmarkHooksDefaults();
    return hooks;
}

void useBookmarkPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(bookmark_pictures);
        Q_INIT_RESOURCE(pictures);
        Q_INIT_RESOURCE(frame);
        return true;
    }();
    (void)registered;
}

void bookMarksSelectForDelete() {
    if (auto *list = qobject_cast<BookMarks *>(BookMarksWidget)) {
        list->selectForDelete();
    }
}

void bookMarksGotoPage(int page) {
    if (auto *list = qobject_cast<BookMarks *>(BookMarksWidget)) {
        list->gotoPage(page);
    }
}

void bookMarkDescriptionSelectForDelete() {
    if (auto *detail = qobject_cast<BookMarkDescription *>(BookMarkDescriptionWidget)) {
        detail->selectForDelete();
    }
}

void searchBookmarkNotes(const QString &text, QStringList &paths, QStringList &pages) {
    if (auto *detail = qobject_cast<BookMarkDescription *>(BookMarkDescriptionWidget)) {
        detail->searchNotes(text, paths, pages);
    }
}

void installBookmarkScreens() {
    ScreenOpeners::screenFactories[BookMarks::kStatus] = [](int) -> QWidget * {
        return new BookMarks(nullptr);
    };
    ScreenOpeners::screenFactories[BookMarkDescription::kStatus] = [](int) -> QWidget * {
        return new BookMarkDescription(bookMarkDescriptionEnterFrom, bookMarkDescriptionBookPath,
                                       nullptr);
    };
}
