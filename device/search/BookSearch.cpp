/*
 * Asks for a search term, runs the search and shows the matching paths six to a page, then opens
 * the one whose key is pressed. openSearchMenu is the way in: the constructor already runs the
 * input and the search through NewSearch, so the window is shown only after both. Results go from
 * findFileStr through UpdateResultShow and searchFiles into six fixed rows, and openRow maps a row
 * back to its path. BookSearchPtr holds the window, while SearchClosedFlag and SdDetectAtOpen tell
 * openSearchMenu whether the first search was abandoned or the card state changed.
 */
#include "BookSearch.h"

#include <QDebug>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "BookSearchRow.h"
#include "DeviceControl.h"
#include "EinkGlobals.h"
#include "FileSearchOperations.h"
#include "MainTimer.h"
#include "MenuDialogHooks.h"
#include "MenuGlobals.h"
#include "MenuResources.h"
#include "MenuTextInput.h"
#include "NineRowList.h"
#include "ScreenStatus.h"
#include "SearchGlobals.h"
#include "SystemStatusInfo.h"

namespace {

int bookSearchCardState() {
    return DeviceControl::instance().state(DeviceControl::SdDetect, 0);
}

// Result row keys, top to bottom.
const int bookSearchRowKeys[6] = {6, 2, 9, 8, 7, 13};

} // namespace

// firstBuild and SdDetectAtOpen must be set before NewSearch, which reads both. NewSearch returns
// only after the input ends, so the object may already have scheduled its own deletion when the
// constructor finishes.
BookSearch::BookSearch(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(450, 536);
    UiFreshMode = 0;
    setPalette(screenPalette(palette()));
    whitePalette = titleBarPalette();
    SystemCurStatusFlag = 16;
    firstBuild = 1;
    SdDetectAtOpen = bookSearchCardState();
    NewSearch();
}

// The pointer is cleared only if it still names this window, as a deferred deletion may run after
// a newer window took its place. When a later search is cancelled, this is where the pointer is
// cleared.
BookSearch::~BookSearch() {
    if (BookSearchPtr == this) {
        BookSearchPtr = nullptr;
    }
}

void BookSearch::NewSearch() {
    findFileStr.clear();
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
    QString typed;
    const bool accepted = runMenuTextInput(4, QString(), typed);
    if (!accepted || typed.isEmpty()) {
        // deleteLater rather than delete, as this can run inside the constructor or keyPressEvent,
        // which go on after it returns.
        deleteLater();
        SearchClosedFlag = 1;
        return;
    }
    const QString term = menuByteForm(typed);
    // The list shelf searches what the shelf below it shows.
    const int below = SystemMenuStep > 0 ? SystemUpStatusFlag[SystemMenuStep - 1] : 0;
    FileSearchOperations::searchForMenu(MenuFlag, FileBrowserStorage, below, term, findFileStr);
    if (bookSearchCardState() != SdDetectAtOpen) {
        // A card came or went: the frame closes everything.
        return;
    }
    // SystemInit makes the widgets the first time only, since firstBuild is cleared below; later
    // searches reuse them.
    typedText = typed;
    SystemInit();
    UpdateResultShow();
    UiNeedDelayFresh = 1;
    firstBuild = 0;
}

void BookSearch::SystemInit() {
    BookSearchFileCount = 0;
    curPage = 1;
    SystemCurStatusFlag = 16;
    ButtonInit();
    LabelInit();
}

void BookSearch::ButtonInit() {
    if (firstBuild == 1) {
        searchLabel = new QLabel(this);
        newSearchLabel = new QLabel(this);
        backLabel = new QLabel(this);
        backIconLabel = new QLabel(this);
    }
    const QString family = uiFontFamily();
    searchLabel->setGeometry(15, 79, 300, 40);
    searchLabel->setFont(QFont(family, 18, 50));
    searchLabel->setAlignment(Qt::AlignLeft);
    searchLabel->setWordWrap(true);
    newSearchLabel->setGeometry(330, 79, 120, 40);
    newSearchLabel->setFont(QFont(family, 16, 50));
    newSearchLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    newSearchLabel->setText(tr("New Search"));
    backLabel->setGeometry(350, 12, 50, 40);
    backLabel->setFont(QFont(family, 16, 50));
    backLabel->setPalette(whitePalette);
    backLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    backLabel->setText(tr("Back"));
    backIconLabel->setGeometry(400, 16, 37, 30);
    backIconLabel->setPalette(whitePalette);
    backIconLabel->setPixmap(QPixmap(QStringLiteral(":/image/back.png")));
    searchText = tr("Search") + QStringLiteral(": ");
}

void BookSearch::LabelInit() {
    if (firstBuild == 1) {
        titleLabel = new QLabel(this);
        pageLabel = new QLabel(this);
        iconLabel = new QLabel(this);
        for (int i = 0; i < 6; ++i) {
            rows[i] = new BookSearchRow(this);
        }
    }
    const QString family = uiFontFamily();
    titleLabel->setGeometry(68, 15, 100, 36);
    titleLabel->setFont(QFont(family, 24, 50));
    titleLabel->setPalette(whitePalette);
    titleLabel->setText(tr("Search"));
    pageLabel->setGeometry(250, 23, 200, 20);
    pageLabel->setFont(QFont(family, 18, 50));
    pageLabel->setPalette(whitePalette);
    iconLabel->setGeometry(12, 16, 44, 44);
    iconLabel->setPalette(whitePalette);
    iconLabel->setPixmap(QPixmap(QStringLiteral(":/image/white_search.png")));
    for (int i = 0; i < 6; ++i) {
        // Each row starts 12 pixels below the line that paintEvent draws at 134 + 67 * i, so the
        // spacing of 67 must change in both places. Row 5 starts at 481.
        rows[i]->setGeometry(50, 146 + 67 * i, 365, 48);
    }
}

void BookSearch::UpdateResultShow() {
    qDebug() << "findFileStr" << findFileStr;
    BookSearchFileCount = findFileStr.size();
    curPage = 1;
    pageCount = FileSearchOperations::pageCount(BookSearchFileCount);
    searchText = tr("Search") + QStringLiteral(": ") + typedText;
    searchLabel->setText(searchText);
    searchFiles(curPage);
    // Written after searchFiles, because for an empty result that call clears all six rows.
    if (pageCount == 0) {
        rows[0]->setCaption(tr("No File!"));
    }
}

void BookSearch::clearRows(int from) {
    for (int i = from; i < 6; ++i) {
        rows[i]->caption()->clear();
        rows[i]->detail()->clear();
    }
}

void BookSearch::setPageLabel(int page, int pages) {
    pageLabel->setText(QStringLiteral("%1/%2").arg(page).arg(pages));
}

// Fills the rows with one page, counted from 1. With 8 results, page 2 gives first = 6 and end =
// 8, so rows 0 and 1 are filled and the other four stay cleared. A page out of range leaves the
// rows as they are, unless there are no pages at all, when they are emptied.
void BookSearch::searchFiles(int page) {
    if (rows[0] == nullptr) {
        return;
    }
    if (page == 0 || page > pageCount) {
        if (pageCount == 0) {
            clearRows(0);
        }
        return;
    }
    clearRows(0);
    setPageLabel(page, pageCount);
    const int first = (page - 1) * 6;
    // The rows never reach past the results actually held.
    const int end = qMin(qMin(BookSearchFileCount, int(findFileStr.size())), first + 6);
    for (int i = first; i < end; ++i) {
        const QString &path = findFileStr.at(i);
        // Without a slash this is -1: mid(0) is then the whole path, and qMax makes the folder
        // left(0), an empty text, where left(-1) would give the whole string.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        rows[i - first]->setCaption(menuDisplayText(path.mid(slash + 1)));
        rows[i - first]->detail()->setText(
            menuDisplayText(FileSearchOperations::displayFolder(path.left(qMax(slash, 0)))));
    }
}

QString BookSearch::pageText() const {
    return pageLabel != nullptr ? pageLabel->text() : QString();
}

QString BookSearch::headerText() const {
    return searchLabel != nullptr ? searchLabel->text() : QString();
}

// row must be 0 to 5. Before the widgets are built the answer is an empty text.
QString BookSearch::rowCaption(int row) const {
    return rows[row] != nullptr ? rows[row]->caption()->text() : QString();
}

QString BookSearch::rowDetail(int row) const {
    return rows[row] != nullptr ? rows[row]->detail()->text() : QString();
}

void BookSearch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(QRect(QPoint(0, 0), QPoint(449, 63)), Qt::black);
    p.setPen(Qt::black);
    for (int i = 0; i < 6; ++i) {
        p.drawLine(0, 134 + 67 * i, 450, 134 + 67 * i);
    }
    p.drawRect(0, 0, 448, 534);
}

void BookSearch::openRow(int row) {
    if (row >= BookSearchFileCount) {
        return;
    }
    // Row 1 on page 3 is index 13. A key for an empty row of the last page gives an index past the
    // results and does nothing.
    const int index = row + (curPage - 1) * 6;
    if (index >= BookSearchFileCount || index >= findFileStr.size()) {
        return;
    }
    const QString path = findFileStr.at(index);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(qMax(slash, 0));
    const QString name = path.mid(slash + 1);
    setMenuFlag = 0;
    // The window closes before the opener is looked at, so it goes away even when there is no
    // opener to take the file.
    closeSearchMenu();
    SearchResultOpener *opener = searchResultOpener;
    if (opener == nullptr) {
        return;
    }
    const QString category = categoryOfFile(path);
    // MenuFlag is tested before the category, so with 5 or 23 the kind of file makes no
    // difference.
    if (MenuFlag == 5) {
        opener->openBookMarkDescription(1, path);
    } else if (MenuFlag == 23) {
        opener->openPackage(name, folder + QLatin1Char('/'));
    } else if (category == QLatin1String("Books:")) {
        OpeningMarkRow = row + 4;
        opener->openEbook(folder, name);
    } else if (category == QLatin1String("Music:")) {
        opener->setMusicName(folder, name);
    } else if (category == QLatin1String("Pictures:")) {
        OpeningMarkRow = row + 4;
        opener->openPhotoView(path);
    } else if (category == QLatin1String("VQ Book Store:")) {
        opener->openPackage(name, folder + QLatin1Char('/'));
    } else {
        // Any other file goes to the reading window, as from the file
        // explorer: it reads what it can and says "Not Supported" for the
        // rest (an .azw3, say) rather than leaving the key unanswered.
        OpeningMarkRow = row + 4;
        opener->openEbook(folder, name);
    }
}

void BookSearch::keyPressEvent(QKeyEvent *event) {
    // The busy flag is set and the main timer stopped while a key is handled. Both are put back at
    // the end, also for a key that matches nothing, so a branch must not return early.
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    const int key = event->key();
    qDebug() << "Do With BookSearch keyPressEvent " << key;
    UiFreshMode = 2;
    int row = -1;
    // Key 9 stands third in bookSearchRowKeys and gives row 2; a key not listed leaves row at -1
    // and is tried as a command below.
    for (int i = 0; i < 6; ++i) {
        if (bookSearchRowKeys[i] == key) {
            row = i;
        }
    }
    if (row >= 0) {
        openRow(row);
        UiNeedDelayFresh = 1;
    } else if (key == 12) {
        // NewSearch itself clears SlotpressBusy and starts the main timer before it asks for the
        // text, so neither holds things up during the typing. The push and pop of the screen
        // status must stay paired around it.
        pushScreenStatus(16);
        NewSearch();
        popScreenStatus();
        UiNeedDelayFresh = 1;
    } else if (key == 4) {
        closeSearchMenu();
        setMenuFlag = 0;
        UiNeedDelayFresh = 1;
        UiFreshMode = 0;
    } else if (key == 10) {
        UiFreshMode = 0;
        update();
        UiNeedDelayFresh = 1;
    } else if (NineRowList::turnPage(key, curPage, pageCount)) {
        // Six results a page, turned as the lists turn theirs.
        searchFiles(curPage);
        UiNeedDelayFresh = 1;
    }
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

void openSearchMenu() {
    pushScreenStatusOnly();
    // Reset before the constructor runs, since NewSearch may set it in there.
    SearchClosedFlag = 0;
    delete BookSearchPtr;
    BookSearchPtr = nullptr;
    auto *search = new BookSearch(nullptr);
    popScreenStatus();
    BookSearchPtr = search;
    // The input was cancelled or left empty and the window has already scheduled its own deletion,
    // so only the pointer is dropped.
    if (SearchClosedFlag != 0) {
        BookSearchPtr = nullptr;
        return;
    }
    search->setGeometry(75, 131, 450, 536);
    // NewSearch also returns early, with no widgets built, when the card state changed during the
    // search. The state is compared again here, and on a difference the window is closed without
    // having been shown.
    if (bookSearchCardState() == SdDetectAtOpen) {
        search->show();
        return;
    }
    closeSearchMenu();
    setMenuFlag = 0;
    UiNeedDelayFresh = 1;
    UiFreshMode = 0;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

// Does nothing when no window is open, so a second call is harmless. deleteLater lets openRow and
// keyPressEvent, which call this from inside the window, run to their end.
void closeSearchMenu() {
    qDebug() << "closeSearchMenu" << SystemCurStatusFlag;
    if (BookSearchPtr != nullptr) {
        BookSearchPtr->close();
        BookSearchPtr->deleteLater();
        BookSearchPtr = nullptr;
    }
}
