/*
 * Lists the books that have bookmarks, or all authors or series of a database, and opens the
 * detail screen for the chosen row. Data passes from the source (bookmark sections or database
 * rows) into listRecords, from which both drawing and row keys work. In the bookmark list rows can
 * also be marked, and key 10 then removes all bookmarks of the marked books. Drawing overwrites
 * the current record for each row, so a row key loads its own again before chooseRow acts on it.
 * What the detail screen needs is handed over in globals set before it opens.
 */
#include "BookMarks.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "Authors.h"
#include "BookMarkInfoHandle.h"
#include "BookmarkBarLabels.h"
#include "BookmarkFiles.h"
#include "BookmarkGlobals.h"
#include "BookmarkScreenHooks.h"
#include "BookmarkScreenStyle.h"
#include "DialogSettings.h"
#include "FileInfoManage.h"
#include "FileLabel.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FrameStorageEvents.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MenuGlobals.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "Series.h"

BookMarks::BookMarks(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    qDebug() << __FILE__ << __LINE__;
    useBookmarkPictures();
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    setPalette(BookmarkScreenStyle::screenPalette(palette()));
    whiteTextPalette = BookmarkScreenStyle::whitePalette(QPalette());
    BookMarksInit();
    loadList();
}

BookMarks::~BookMarks() = default;

// BookMarksSystemInit comes first because it sets listMode, by which the other two choose icons
// and bar labels.
void BookMarks::BookMarksInit() {
    BookMarksSystemInit();
    LabelInit();
    MenuInit();
}

void BookMarks::BookMarksSystemInit() {
    curPage = 1;
    curItem = 1;
    selectMode = 0;
    selectFlagsMade = false;
    selectedCount = 0;
    itemCount = 0;
    listMode = BookMarksListMode;
    qDebug() << "BookMarks status" << SystemCurStatusFlag << SystemUpStatusFlag[SystemMenuStep]
             << SystemMenuStep;
    // Saved before the status is overwritten: the status of the screen before this one decides
    // which database is read, here and again in the detail screen. readListSource therefore has to
    // come after this line.
    tmpSystemStatus = SystemCurStatusFlag;
    SystemCurStatusFlag = kStatus;
    qDebug() << "BookMarks status" << SystemCurStatusFlag << SystemUpStatusFlag[SystemMenuStep]
             << SystemMenuStep;
    readListSource();
}

// For authors and series this only loads the rows and makes room for the records; loadList fills
// in names and ids. With no database for the status, the list stays empty.
void BookMarks::readListSource() {
    dbRows.clear();
    if (listMode == 0) {
        readBookSections();
    } else if (listMode == 1 || listMode == 2) {
        qDebug() << "tmpSystemStatus =" << tmpSystemStatus;
        const QString database = bookmarkDatabaseForStatus(tmpSystemStatus);
        if (!database.isEmpty()) {
            itemCount = listMode == 1 ? fileInfoManage.readAllAuthors(dbRows, database)
                                      : fileInfoManage.readAllSeries(dbRows, database);
            // loadList indexes dbRows up to this count, so it is held to the rows really loaded.
            itemCount = std::min<int>(itemCount, int(dbRows.size()));
        }
    }
    listRecords.resize(itemCount);
}

void BookMarks::readBookSections() {
    fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
    // Brings the stored list up to date and has to run before the sections are read, or their
    // names and counts would be the old ones.
    bookMarkInfoHandle.ReadWriteAllBookMarksInfo();
    // One pass over the rebuilt list gives every section's key and count.
    const QVector<BookmarkSectionInfo> sections = BookmarkFiles::readSections();
    itemCount = sections.size();
    listRecords.resize(itemCount);
    for (int n = 0; n < itemCount; ++n) {
        listRecords[n].name = sections.at(n).name;
        listRecords[n].bookmarkCount = sections.at(n).count;
        listRecords[n].id = 0;
    }
}

void BookMarks::LabelInit() {
    for (int i = 0; i < kRows; ++i) {
        rowMarks[i] =
            BookmarkScreenStyle::picture(this, MarkLeft, markTop(i), MarkSize, MarkSize, keyMark());
        rowMarkPictures[i] = keyMark();
        rowMarks[i]->hide();
        // A row has at most one of the two icons, and with BOOKSTACK other than 1 the bookmark
        // list has none. Drawing and clearing therefore test both pointers.
        if (listMode == 1 || listMode == 2) {
            rowIcons[i] =
                BookmarkScreenStyle::picture(this, 20, 144 + 67 * i, 40, 40,
                                             listMode == 1 ? QStringLiteral(":/image/artist1.png")
                                                           : QStringLiteral(":/image/serial.png"));
            rowIcons[i]->hide();
        } else if (listMode == 0 && BOOKSTACK == 1) {
            rowBookmarkIcons[i] = BookmarkScreenStyle::picture(this, 20, 149 + 67 * i, 44, 44,
                                                               QStringLiteral(":/image/bmk.png"));
            rowBookmarkIcons[i]->hide();
        }
    }
}

void BookMarks::MenuInit() {
    titleLabel = BookmarkScreenStyle::text(this, 63, 15, 300, 36, 24);
    titleLabel->setPalette(whiteTextPalette);
    const BookmarkBarLabels bar =
        BookmarkBarLabels::make(this, whiteTextPalette, listMode, tr("confirm"), tr("Menu"));
    batteryLabel = bar.battery;
    backLabel = bar.back;
    refreshLabel = bar.refresh;
    titleIconLabel = bar.modeIcon;
    sdMarkLabel = bar.sdMark;
    confirmLabel = bar.confirm;
    doneLabel = bar.done;
    pageLabel = bar.page;
    musicMarkLabel = bar.music;
    menuIconLabel = bar.menuIcon;
    menuTextLabel = bar.menuText;
    // The 44 pixel bookmark icon starts at x 20 and ends at 64, so the text moves to 80 to leave a
    // gap.
    const int x = BOOKSTACK == 1 ? 80 : 65;
    for (int i = 0; i < kRows; ++i) {
        rowCells[i] = new FileLabel(this);
        rowCells[i]->setGeometry(x, rowTop(i), 365, 48);
    }
}

// Reads the sections again in bookmark mode, which lets deleteMarkedBookmarks call this alone to
// get a fresh list. Authors and series come from the rows already held in dbRows.
void BookMarks::loadList() {
    if (listMode == 0) {
        readBookSections();
        qDebug() << "BookMarksFileCount = " << itemCount;
    }
    pageCount = NineRowList::pageCount(itemCount);
    if (listMode == 0) {
        titleLabel->setText(tr("Bookmarks"));
    } else if (listMode == 1) {
        titleLabel->setText(tmpSystemStatus == 1 ? tr("AuthorsBook") : tr("Publisher"));
    } else if (listMode == 2) {
        titleLabel->setText(tr("SeriesBook"));
    }
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
        update();
    }
    if (listMode == 1 || listMode == 2) {
        // Record i belongs to database row i. The id kept here is what chooseRow passes on, and
        // the detail screen reads its books by it. A row of an unexpected type keeps the record's
        // initial values.
        for (int i = 0; i < itemCount; ++i) {
            if (listMode == 1) {
                const auto *author = dynamic_cast<const Authors *>(dbRows[size_t(i)].get());
                if (author != nullptr) {
                    listRecords[i].name = QString::fromLatin1(author->name.c_str());
                    listRecords[i].id = author->author_id;
                }
            } else {
                const auto *series = dynamic_cast<const Series *>(dbRows[size_t(i)].get());
                if (series != nullptr) {
                    listRecords[i].name = QString::fromLatin1(series->name.c_str());
                    listRecords[i].id = series->seriesid;
                }
            }
            qDebug("getAuthors fileName[%d] = %s\n", i, listRecords[i].name.toLatin1().constData());
        }
    }
    UpdateBookMarksShow(curPage);
}

void BookMarks::setRowMark(int row, const QString &picture) {
    rowMarkPictures[row] = picture;
    rowMarks[row]->setPixmap(QPixmap(picture));
}

// Expects a page already stored in curPage, because rowAction works out the entry from that member
// and not from what was drawn.
void BookMarks::UpdateBookMarksShow(int page) {
    qDebug("\n\n UpdateBookMarksShow!!\n");
    const bool drawn = startPage(page, pageCount, [this](bool hideMarks) {
        if (hideMarks) {
            qDebug("marktotalpage == 0\n");
        }
        clearRows(hideMarks ? 1 : 0);
    });
    if (!drawn) {
        return;
    }
    showPageNumber(page, pageCount);
    curItem = firstEntry(page);
    for (int r = 0; r < kRows; ++r) {
        // A 0-based index, so it is compared with itemCount - 1; curItem and the numbers in
        // selectedItems count from 1.
        const int k = kRows * (page - 1) + r;
        if (k > itemCount - 1) {
            rowMarks[r]->hide();
            if (rowIcons[r] != nullptr) {
                rowIcons[r]->hide();
            }
            if (rowBookmarkIcons[r] != nullptr) {
                rowBookmarkIcons[r]->hide();
            }
            continue;
        }
        if (listMode == 0) {
            curRecord = listRecords[k];
            curBookmark = BookMarkInfo();
            curBookmarkEntry = FileInfoRecord();
            // The section's name is only a key; the title shown is the book's file name, taken
            // from the section's first bookmark.
            bookMarkInfoHandle.readBookmarkRecord(curBookmark, curRecord.name, curBookmarkEntry, 1);
            rowCells[r]->captionLabel->setText(FileNameCodec::displayed(curBookmark.fileName));
            // A book's one bookmark is named as one.
            const int count = curRecord.bookmarkCount;
            rowCells[r]->detailLabel->setText(QString::number(count) + QLatin1Char(' ') +
                                              (count == 1 ? tr("Bookmark") : tr("Bookmarks")));
        } else if (listMode == 1) {
            // The stored name is compared before it is converted for display, so that this one
            // entry can be translated; other names are shown as they are stored.
            const QString &name = listRecords[k].name;
            rowCells[r]->captionLabel->setText(name == QLatin1String("Unknown Author")
                                                   ? tr("Unknown Author")
                                                   : BookmarkScreenStyle::shown(name));
        } else {
            rowCells[r]->captionLabel->setText(BookmarkScreenStyle::shown(listRecords[k].name));
        }
        if (selectMode == 0) {
            setRowMark(r, keyMark());
        } else if (selectMode == kDeleteMode) {
            // The first row drawn in the selection makes a cleared flag for each book of the whole
            // list, so marks outlast page turns. Later rows and pages read the flags.
            if (!selectFlagsMade) {
                selectFlags = QByteArray(itemCount, '\0');
                selectFlagsMade = true;
                setRowMark(r, clearBox());
                barLabels().showSelection(true);
            } else {
                setRowMark(r, markPicture(true, k < selectFlags.size() && selectFlags.at(k) == 1));
            }
        }
        rowMarks[r]->show();
        if (rowIcons[r] != nullptr) {
            rowIcons[r]->show();
        }
        if (rowBookmarkIcons[r] != nullptr) {
            rowBookmarkIcons[r]->show();
        }
    }
    update();
}

void BookMarks::clearRows(int hideMarks) {
    for (int r = 0; r < kRows; ++r) {
        rowCells[r]->captionLabel->setText(QString());
        rowCells[r]->detailLabel->setText(QString());
        if (hideMarks == 1) {
            rowMarks[r]->hide();
            if (rowIcons[r] != nullptr) {
                rowIcons[r]->hide();
            }
            if (rowBookmarkIcons[r] != nullptr) {
                rowBookmarkIcons[r]->hide();
            }
        }
    }
}

void BookMarks::showPageNumber(int page, int total) {
    pageLabel->setText(pageText(page, total));
}

// Expects rowAction to have set curItem and curRecord. Outside a selection it opens the row,
// otherwise it flips the row's mark.
void BookMarks::chooseRow(int row) {
    if (selectMode == 0) {
        // Set before the hook, because the detail screen reads the item id while it is being
        // built.
        bookMarkDescriptionBmkName = curBookmarkEntry.fileName;
        bookMarkDescriptionBmkDir = curBookmarkEntry.fileDir;
        bookMarkDescriptionItemId = curRecord.id;
        BookmarkScreenHooks &hooks = bookmarkScreenHooks();
        if (hooks.openBookMarkDescription) {
            hooks.openBookMarkDescription(1, curRecord.name);
        }
        // The widget pointer is tested after the hook, since the connection can be made only once
        // the detail screen exists.
        if (MainWindowPtr != nullptr && BookMarkDescriptionWidget != nullptr) {
            connect(MainWindowPtr, SIGNAL(update_signal(int)), BookMarkDescriptionWidget,
                    SLOT(update_slot(int)));
        }
        return;
    }
    if (selectMode != kDeleteMode || !selectFlagsMade || curItem < 1 ||
        curItem > selectFlags.size()) {
        return;
    }
    // Entry numbers are kept as text and count from 1: the third book is "3" in selectedItems and
    // has flag 2. deleteMarkedBookmarks turns the text back into numbers.
    const QString s = QString::number(curItem);
    if (selectFlags.at(curItem - 1) == 0) {
        selectFlags[curItem - 1] = 1;
        setRowMark(row, markedBox());
        ++selectedCount;
        selectedItems.append(s);
    } else {
        selectFlags[curItem - 1] = 0;
        setRowMark(row, clearBox());
        --selectedCount;
        selectedItems.removeAll(s);
        qDebug() << "BookMarks selection" << selectedItems;
    }
}

void BookMarks::SubMenuWidgetInit(int menuState, int menuParam) {
    (void)menuParam;
    // Holds back update_slot, which returns at once while this is 1.
    UiNeedDelayFresh = 1;
    BookmarkScreenHooks &hooks = bookmarkScreenHooks();
    if (hooks.runMainMenu) {
        if (hooks.runMainMenu(menuState) >= 0) {
            qDebug() << "delete mainmenu";
        }
    }
}

void BookMarks::update_slot(int) {
    if (SystemCurStatusFlag != kStatus || UiNeedDelayFresh == 1) {
        return;
    }
    qDebug() << "BookMarks update_slot";
    barLabels().refreshMarks();
}

void BookMarks::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintBars(painter, BottomBar == 1, BookmarkBarLabels::lineLeft());
}

BookmarkBarLabels BookMarks::barLabels() const {
    return BookmarkBarLabels::of(batteryLabel, refreshLabel, confirmLabel, doneLabel,
                                 musicMarkLabel);
}

void BookMarks::rowAction(int row) {
    curItem = (curPage - 1) * kRows + row + 1;
    if (curItem > itemCount || curItem > listRecords.size()) {
        return;
    }
    curRecord = listRecords[curItem - 1];
    // Drawing leaves the last drawn row's bookmark in these members, so the chosen book's is read
    // anew; chooseRow passes its file name and folder on.
    if (listMode == 0) {
        curBookmark = BookMarkInfo();
        curBookmarkEntry = FileInfoRecord();
        bookMarkInfoHandle.readBookmarkRecord(curBookmark, curRecord.name, curBookmarkEntry, 1);
    }
    chooseRow(row);
}

void BookMarks::keyPressEvent(QKeyEvent *event) {
    beginKey();
    const int key = event->key();
    qDebug() << "Do With BookMarks Key Press Event" << key;
    bool delayedFresh = false;
    // Row keys are taken out first. Key 16, which opens the top row on the detail screen, reaches
    // the switch below only if rowOfKey gives it no row.
    const int row = rowOfKey(key);
    if (row >= 0) {
        rowAction(row);
        delayedFresh = true;
    } else {
        switch (key) {
        case 5:
            if (listMode == 0) {
                SubMenuWidgetInit(5, 11);
            }
            break;
        case 10:
            if (listMode == 0 && selectMode != 0) {
                deleteMarkedBookmarks();
            } else {
                UiFreshMode = 0;
                update();
            }
            break;
        case 11: {
            BookmarkScreenHooks &hooks = bookmarkScreenHooks();
            // This object emits a signal and finishes the key after the hook, so closeBookMarks
            // must not destroy it before the key press is done.
            if (hooks.closeBookMarks) {
                hooks.closeBookMarks();
            }
            emit update_signal(1);
            delayedFresh = true;
            break;
        }
        case 14:
        case 15:
            // The list's back key stays on its only page.
            UiFreshMode = 0;
            turnPage(key, curPage, pageCount, Back::StaysAlone);
            UpdateBookMarksShow(curPage);
            delayedFresh = true;
            break;
        case 16:
            delayedFresh = true;
            break;
        default:
            break;
        }
    }
    endKey(delayedFresh);
}

// Removes the marked books' bookmark files and then their sections, one by one. With nothing
// marked it just ends the selection and reloads the list.
void BookMarks::deleteMarkedBookmarks() {
    QList<int> numbers;
    for (const QString &s : selectedItems) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok && n >= 1) {
            numbers.append(n);
        }
    }
    // Sections are addressed by position, and each removal moves the later ones up by one. Marks
    // 5, 2, 3 are sorted to 2, 3, 5 and removed as sections 2, 2 and 3. Unsorted, the correction
    // by k would hit wrong books, and a number kept twice would take an unmarked one.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (int k = 0; k < numbers.size(); ++k) {
        // The sections removed before this one all came earlier in the list.
        const int section = numbers.at(k) - k;
        QStringList paths;
        // The paths have to be read before the section is removed, because after that the same
        // number means the next book.
        bookMarkInfoHandle.readBookmarkBookPaths(paths, section);
        for (const QString &path : paths) {
            BookmarkFiles::removeBookmark(path);
        }
        bookMarkInfoHandle.removeBookmarkSection(section);
    }
    // The counts are those of the file index as it now stands.
    fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
    // All selection state is reset before loadList draws, so that the rows get their key marks
    // back and no flag of the old numbering is used. The page returns to 1, as the old one may no
    // longer exist.
    selectedCount = 0;
    selectedItems.clear();
    selectFlags.clear();
    selectFlagsMade = false;
    selectMode = 0;
    curPage = 1;
    barLabels().showSelection(false);
    loadList();
}

// Authors and series cannot be marked, since deletion works on bookmark sections. A second call
// during a selection keeps the marks.
void BookMarks::selectForDelete() {
    if (listMode != 0) {
        return;
    }
    selectMode = kDeleteMode;
    UpdateBookMarksShow(curPage);
}

// A page out of range is ignored and the current one stays; in an empty list that holds for every
// number.
void BookMarks::gotoPage(int page) {
    if (page < 1 || page > pageCount) {
        return;
    }
    curPage = page;
    UpdateBookMarksShow(curPage);
}
