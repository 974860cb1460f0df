/*
 * Draws and drives a paged list of files whose entries a derived screen supplies. buildScreen
 * makes the widgets and shows page 1; afterwards keyPressEvent turns keys into row choices, page
 * turns, a close or calls to the virtual methods. showPage fills the rows through readEntry with
 * curEntry as shared buffer, and selectRow reads the entry again before acting on it. Marks live
 * in selectFlags by entry number and in selectedKeys by selectionKey, so they outlast page turns
 * until endSelection or a change of marking mode drops them.
 */
#include "NineRowListScreen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "BookmarkScreenHooks.h"
#include "BookmarkScreenStyle.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "FileLabel.h"
#include "FileNameCodec.h"
#include "FrameStorageEvents.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"

// Names the screens' own pictures once, which keeps them in every program
// (outside any namespace: the resource's function is a global one).
static void nineRowListScreenPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(list_pictures);
        return true;
    }();
    (void)registered;
}

NineRowListScreen::NineRowListScreen(const NineRowListLook &look, QWidget *parent,
                                     Qt::WindowFlags flags)
    : QDialog(parent, flags), look(look) {
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    UiFreshMode = 0;
    useBookmarkPictures();
    // Registered before buildScreen loads pictures from ":/image/" paths.
    nineRowListScreenPictures();
    setPalette(BookmarkScreenStyle::screenPalette(palette()));
    whiteTextPalette = BookmarkScreenStyle::whitePalette(whiteTextPalette);
}

NineRowListScreen::~NineRowListScreen() = default;

// Left to the derived constructor, as the entry count comes from a pure virtual method. The labels
// are made before showPage, which writes to them without null tests.
void NineRowListScreen::buildScreen() {
    selectMode = 0;
    selectedCount = 0;
    selectFlagsMade = false;
    curItem = 1;
    curPage = 1;
    SystemCurStatusFlag = look.status;
    entryCount = readEntryCount();
    labelInit();
    menuInit();
    titleLabel->setText(QCoreApplication::translate(look.titleContext, look.title));
    showPage(1);
}

QString NineRowListScreen::translated(const char *text) const {
    return QCoreApplication::translate(look.context, text);
}

void NineRowListScreen::labelInit() {
    for (int k = 0; k < RowsPerPage; ++k) {
        rowMarks[k] =
            BookmarkScreenStyle::picture(this, MarkLeft, markTop(k), MarkSize, MarkSize, QString());
        setMark(k, keyMark());
        rowMarks[k]->hide();
        // rowIcons stay null unless BOOKSTACK is 1, hence the null tests elsewhere. fillRow tests
        // BOOKSTACK again and then uses them, so it must not become 1 after this point. Tops run
        // from 149 for row 0 to 685 for row 8.
        if (BOOKSTACK == 1) {
            rowIcons[k] = BookmarkScreenStyle::picture(this, 20, 149 + 67 * k, 44, 44, QString());
            rowIcons[k]->hide();
        }
    }
}

void NineRowListScreen::menuInit() {
    using Style = BookmarkScreenStyle;
    backLabel = Style::picture(this, 554, 746, 44, 44, Style::backPicture());
    refreshLabel = Style::picture(this, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    titleLabel = Style::text(this, 68, 15, 300, 36, 24);
    titleLabel->setPalette(whiteTextPalette);
    batteryLabel = Style::picture(this, 10, 767, 44, 18, Style::batteryPicture());
    batteryLabel->setPalette(whiteTextPalette);
    sdMarkLabel = Style::picture(this, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    sdMarkLabel->setVisible(SdCardnotPluginFlag.load() == 0);
    confirmLabel = Style::text(this, 453, 20, 102, 30, 16);
    confirmLabel->setPalette(whiteTextPalette);
    confirmLabel->setAlignment(Qt::AlignRight);
    confirmLabel->setText(translated("confirm"));
    confirmLabel->hide();
    doneLabel = Style::picture(this, 554, 18, 44, 44, QStringLiteral(":/image/done.png"));
    // The done picture overlaps the place of the refresh picture, so it starts hidden;
    // selectionBarShown expects one without the other.
    doneLabel->hide();
    pageLabel = Style::text(this, 65, 765, 200, 20, look.pageFontSize);
    if (BottomBar == 1) {
        pageLabel->setPalette(whiteTextPalette);
    }
    musicMarkLabel =
        Style::picture(this, 400, 13, 40, 40, QStringLiteral(":/image/white_music.png"));
    musicMarkLabel->setVisible(playing == 1);
    titleIconLabel = Style::picture(this, 12, 16, 44, 44, QString::fromLatin1(look.titlePicture));
    titleIconLabel->setPalette(whiteTextPalette);
    menuIconLabel = Style::picture(this, 547, 85, 40, 40, QStringLiteral(":/image/menu_image.png"));
    menuIconLabel->setPalette(whiteTextPalette);
    menuTextLabel = Style::text(this, 490, 90, 60, 20, 18);
    menuTextLabel->setText(translated("Menu"));
    // Captions start at 80 to clear the 44-pixel icons, which reach from 20 to 64.
    const int x = BOOKSTACK == 1 ? 80 : 65;
    for (int k = 0; k < RowsPerPage; ++k) {
        rowCells[k] = new FileLabel(this);
        rowCells[k]->setGeometry(x, rowTop(k), 365, 48);
    }
}

void NineRowListScreen::showBatteryPicture() {
    batteryLabel->setPixmap(QPixmap(BookmarkScreenStyle::batteryPicture()));
}

void NineRowListScreen::setMark(int row, const QString &picture) {
    // The path is kept because a pixmap doesn't tell where it was loaded from; markPicture()
    // reports it.
    markPictures[row] = picture;
    rowMarks[row]->setPixmap(QPixmap(picture));
}

void NineRowListScreen::clearRows(int hideMarks) {
    for (int k = 0; k < RowsPerPage; ++k) {
        rowCells[k]->captionLabel->clear();
        rowCells[k]->detailLabel->clear();
        if (rowIcons[k] != nullptr) {
            rowIcons[k]->hide();
        }
        if (hideMarks == 1) {
            rowMarks[k]->hide();
        }
    }
}

void NineRowListScreen::showPageNumber(int page, int pages) {
    pageLabel->setText(NineRowList::pageText(page, pages));
}

// Draws the given page without setting curPage. Callers set curPage to the same page first,
// because selectRow and startSelection work from it.
void NineRowListScreen::showPage(int page) {
    pageCount = NineRowList::pageCount(entryCount);
    if (pageCount == 0) {
        pageLabel->setText(translated("No File!"));
    }
    if (!startPage(page, pageCount, [this](bool hideMarks) { clearRows(hideMarks ? 1 : 0); })) {
        return;
    }
    showPageNumber(page, pageCount);
    curItem = firstEntry(page);
    for (int row = 0; row < RowsPerPage; ++row) {
        const int n = firstEntry(page) + row;
        // Entry numbers count from 1: with 20 entries, page 3 starts at 19, so rows 0 and 1 are
        // filled and rows 2 to 8 lose their marks and icons.
        if (n > entryCount) {
            rowMarks[row]->hide();
            if (rowIcons[row] != nullptr) {
                rowIcons[row]->hide();
            }
            continue;
        }
        fillRow(row, n);
    }
}

void NineRowListScreen::fillRow(int row, int n) {
    // Overwrites curEntry, so after a page is drawn it holds the last filled row, not a chosen
    // one.
    readEntry(curEntry, n);
    const bool icons = BOOKSTACK == 1;
    rowCells[row]->setCaption(displayText(captionOf(curEntry.fileName, icons)));
    rowCells[row]->detailLabel->setText(displayText(locationOf(curEntry.fileDir)));
    if (icons) {
        iconPictures[row] = typePictureOf(curEntry.fileName);
        rowIcons[row]->setPixmap(QPixmap(iconPictures[row]));
    }
    if (selectMode == 0) {
        setMark(row, keyMark());
    } else if (selectMode == 4 || selectMode == 7) {
        // The first row drawn in a new marking mode makes one zero byte per entry and switches the
        // title bar; later rows and pages read those bytes. Entry n sits at index n - 1.
        if (!selectFlagsMade) {
            selectFlagsMade = true;
            selectFlags = QByteArray(entryCount, '\0');
            setMark(row, clearBox());
            showMarkingBar(markingBar(), true, playing == 1);
        } else {
            const bool marked = n - 1 < selectFlags.size() && selectFlags.at(n - 1) == 1;
            setMark(row, NineRowList::markPicture(true, marked));
        }
    }
    rowMarks[row]->show();
    if (rowIcons[row] != nullptr) {
        rowIcons[row]->show();
    }
}

void NineRowListScreen::gotoPage(int page) {
    // An empty list has pageCount 0, so every page is refused.
    if (page < 1 || page > pageCount) {
        qDebug() << "overflow file num =" << pageCount;
        return;
    }
    curPage = page;
    showPage(page);
}

void NineRowListScreen::startSelection(int mode) {
    // Starting the same mode again keeps its marks; coming from mode 0 there are none, since
    // endSelection cleared them.
    if (selectMode != 0 && selectMode != mode) {
        // Delete marks record numbers and favourites mark paths: a switch
        // never carries marks of one kind into the other's action.
        selectedCount = 0;
        selectedKeys.clear();
        selectFlags.clear();
        selectFlagsMade = false;
    }
    selectMode = mode;
    showPage(curPage);
}

void NineRowListScreen::selectRow(int row) {
    // On page 2, row 3 is entry 10 + 3 = 13. A key on an empty row moves curItem past entryCount
    // and stops there.
    curItem = firstEntry(curPage) + row;
    if (curItem < 1 || curItem > entryCount) {
        return;
    }
    // Read again because curEntry may hold another row; openEntry and selectionKey depend on it.
    readEntry(curEntry, curItem);
    if (selectMode == 0) {
        openEntry(row);
    } else if (selectMode == 4 || selectMode == 7) {
        toggleMark(row);
    }
}

void NineRowListScreen::toggleMark(int row) {
    const int at = curItem - 1;
    if (at < 0) {
        return;
    }
    if (at >= selectFlags.size()) {
        // The list grew after the marks were made.
        selectFlags.append(QByteArray(at + 1 - selectFlags.size(), '\0'));
    }
    const QString key = selectionKey();
    // Flag, picture, count and key all change here: the flag brings the mark back on a later visit
    // to the page, the key tells carryOutSelection what to act on.
    if (selectFlags.at(at) == 0) {
        selectFlags[at] = 1;
        setMark(row, markedBox());
        ++selectedCount;
        selectedKeys.append(key);
    } else {
        selectFlags[at] = 0;
        setMark(row, clearBox());
        --selectedCount;
        selectedKeys.removeAll(key);
        qDebug() << selectedKeys;
    }
}

void NineRowListScreen::endSelection() {
    selectedCount = 0;
    selectedKeys.clear();
    selectFlags.clear();
    selectFlagsMade = false;
    // Must be 0 before showPage, or fillRow would make new flags and draw marking boxes.
    selectMode = 0;
    curPage = 1;
    showMarkingBar(markingBar(), false, playing == 1);
    // What is left is what the file holds now, not the old count less the
    // marks: a mark may have matched several records, or none.
    entryCount = readEntryCount();
    showPage(1);
}

bool NineRowListScreen::otherKey(int) {
    return false;
}

void NineRowListScreen::update_slot(int) {
    // A screen whose status isn't the current one ignores the signal, as it does while
    // UiNeedDelayFresh or PhotoViewPending is 1.
    if (SystemCurStatusFlag != look.status || UiNeedDelayFresh == 1 || PhotoViewPending == 1) {
        return;
    }
    qDebug() << look.context << "update_slot";
    UiFreshMode = 2;
    showBatteryPicture();
    // isHidden tells whether the label itself was hidden; isVisible would also depend on the
    // screen being shown.
    if (playing != 1 && !musicMarkLabel->isHidden()) {
        musicMarkLabel->hide();
    } else if (playing == 1 && musicMarkLabel->isHidden()) {
        musicMarkLabel->show();
    }
}

void NineRowListScreen::keyPressEvent(QKeyEvent *event) {
    beginKey();
    const int key = event->key();
    qDebug() << "Do With" << look.context << "Key Press Event" << key;
    // The ending picks endKey's two arguments: Delayed gives true and true, Plain false and true,
    // StaysBusy false and false.
    enum Ending { Delayed, Plain, StaysBusy };
    Ending ending = Plain;
    const int row = rowOfKey(key);
    if (row >= 0) {
        selectRow(row);
        ending = Delayed;
    } else if (key == 16) {
        if (releasesKey16()) {
            selectRow(0);
            ending = Delayed;
        } else {
            ending = StaysBusy;
        }
    } else if (key == 5) {
        runMenu();
    } else if (key == 10) {
        if (selectMode != 0) {
            carryOutSelection();
        } else {
            UiFreshMode = 0;
            update();
        }
    } else if (key == 11) {
        // The status is popped before update_signal goes out, since slots such as update_slot
        // compare SystemCurStatusFlag with their own status.
        popScreenStatus();
        qDebug() << "status" << SystemCurStatusFlag;
        UiFreshMode = 0;
        close();
        emit update_signal(1);
        // Set again because a slot run by the signal may have changed it, as update_slot does with
        // 2.
        UiFreshMode = 0;
        update();
        ending = Delayed;
    } else if (key == 14 || key == 15) {
        UiFreshMode = 0;
        turnPage(key, curPage, pageCount);
        showPage(curPage);
        ending = Delayed;
    } else {
        otherKey(key);
    }
    endKey(ending == Delayed, ending != StaysBusy);
}

void NineRowListScreen::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // 20 and 65 match the left edges of the row contents with and without icons.
    paintBars(painter, BottomBar == 1, BOOKSTACK == 1 ? 20 : 65);
}

NineRowList::MarkingBar NineRowListScreen::markingBar() const {
    return {confirmLabel, doneLabel, refreshLabel, musicMarkLabel};
}

QString NineRowListScreen::titleText() const {
    return titleLabel->text();
}

QString NineRowListScreen::pageText() const {
    return pageLabel->text();
}

// Here and in the other row getters, row must be 0 to RowsPerPage - 1 and buildScreen must have
// run.
QString NineRowListScreen::rowCaption(int row) const {
    return rowCells[row]->captionLabel->text();
}

QString NineRowListScreen::rowDetail(int row) const {
    return rowCells[row]->detailLabel->text();
}

bool NineRowListScreen::markShown(int row) const {
    return !rowMarks[row]->isHidden();
}

bool NineRowListScreen::iconShown(int row) const {
    return rowIcons[row] != nullptr && !rowIcons[row]->isHidden();
}

bool NineRowListScreen::selectionBarShown() const {
    return !confirmLabel->isHidden() && !doneLabel->isHidden() && refreshLabel->isHidden();
}

QString NineRowListScreen::displayText(const QString &stored) {
    return FileNameCodec::displayed(stored);
}

QString NineRowListScreen::captionOf(const QString &fileName, bool withoutExtension) {
    if (!withoutExtension) {
        return fileName;
    }
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString NineRowListScreen::locationOf(const QString &folder) {
    QString shown = BookmarkScreenStyle::locationOf(folder);
    // The card's own root arrives as "/sd/" and leaves as "/sd".
    while (shown.endsWith(QLatin1Char('/'))) {
        shown.chop(1);
    }
    return shown;
}

QString NineRowListScreen::typePictureOf(const QString &fileName) {
    // section with -1 takes the text after the last dot, so "A.TXT" asks for ":/image/txt.png"; a
    // name ending in a dot has an empty extension and gets the fallback picture.
    const QString extension = fileName.section(QLatin1Char('.'), -1).toLower();
    const QString picture = QStringLiteral(":/image/%1.png").arg(extension);
    return !extension.isEmpty() && QFile::exists(picture)
               ? picture
               : QStringLiteral(":/image/unknowfile.png");
}

FileInfoRecord NineRowListScreen::recordOfPath(const QString &path) {
    FileInfoRecord record;
    // "/a/b.txt" gives "/a" and "b.txt". Without a slash the index is -1, so the folder is empty
    // and the whole path becomes the name.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    record.fileDir = path.left(qMax(slash, 0));
    record.fileName = path.mid(slash + 1);
    return record;
}

void NineRowListScreen::openBook(const FileInfoRecord &entry) {
    if (bookmarkScreenHooks().openEbook) {
        bookmarkScreenHooks().openEbook(entry.fileDir, entry.fileName, QString(), QString(),
                                        QString());
    }
}

void NineRowListScreen::runScreenMenu(int kind) {
    if (bookmarkScreenHooks().runMainMenu) {
        bookmarkScreenHooks().runMainMenu(kind);
    }
}
