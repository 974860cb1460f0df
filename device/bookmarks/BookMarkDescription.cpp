/*
 * Shows one page of up to four entries and turns key presses into opening, marking or deleting
 * them. The global list mode, read once in construction, decides whether entries are bookmarks,
 * read anew for each page by a 1-based number, or books, loaded once and kept in bookRows.
 * Construction reads the data, builds the labels that mode needs, then draws. From then on
 * keyPressEvent leads: a row key passes through rowKey, which loads the entry, to
 * HandleSelectedItem, which acts on it. Paging and deletion end in UpdateBookMarkDescriptionShow.
 * Drawing and row keys share fileindex, so both set it before using it.
 */
#include "BookMarkDescription.h"

#include <QDebug>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "BookFace_AT.h"
#include "BookMarkInfoHandle.h"
#include "BookmarkBarLabels.h"
#include "BookmarkFiles.h"
#include "BookmarkGlobals.h"
#include "BookmarkScreenHooks.h"
#include "BookmarkScreenStyle.h"
#include "CoverDBHandle.h"
#include "DeviceFont.h"
#include "DialogSettings.h"
#include "FileInfoManage.h"
#include "FileLabel.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "Files.h"
#include "FrameStorageEvents.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MenuGlobals.h"
#include "NineRowList.h"
#include "RecordPaths.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"

BookMarkDescription::BookMarkDescription(int enterFrom, const QString &path, QWidget *parent,
                                         Qt::WindowFlags flags)
    : QWidget(parent, flags) {
    useBookmarkPictures();
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    UiFreshMode = 2;
    setPalette(BookmarkScreenStyle::screenPalette(palette()));
    whitePalette = BookmarkScreenStyle::whitePalette(QPalette());
    // The last part of the path gives the key under which the book's bookmarks are counted and
    // read, so it has to be set before BookMarkDescriptionInit. A path without a slash, such as
    // the section name that BookMarks hands over, goes to baseName whole.
    bmkFileName = FileInfoRecord::baseName(path.section(QLatin1Char('/'), -1));
    EnterFromFlag = enterFrom;
    BookMarkDescriptionInit();
    BookMarkDescriptionListInit();
    // UpdateBookMarkDescriptionShow resets this mode as well, but not when it returns early
    // because startPage answers false; without this line the 2 set above would then stay.
    UiFreshMode = 0;
    update();
}

BookMarkDescription::~BookMarkDescription() = default;

// The order matters: the first step sets listMode, curBmkCount and bookFileName, and the next two
// choose their widgets by listMode and show bookFileName.
void BookMarkDescription::BookMarkDescriptionInit() {
    BookMarkDescriptionSystemInit();
    BookMarkDescriptionButtonInit();
    BookMarkDescriptionLabelInit();
}

// Relies on globals that the list screen leaves behind: tmpSystemStatus, the status that was
// current before BookMarks took over, picks the database, and bookMarkDescriptionItemId is the
// author or series chosen there. When no database belongs to that status the count stays 0.
void BookMarkDescription::BookMarkDescriptionSystemInit() {
    fileindex = 1;
    filepageindex = 1;
    FileHandleFlag = 0;
    seleteCount = 0;
    seletestatusReady = false;
    SystemCurStatusFlag = kStatus;
    listMode = BookMarksListMode;
    if (listMode == 0) {
        curBmkCount = bookMarkInfoHandle.countBookmarksOfBook(bmkFileName);
        // Bookmark 1 is read for the book's file name, which titles the screen and whose suffix
        // decides the form of the captions. rowKey later replaces both records with those of the
        // chosen row.
        bookMarkInfoHandle.readBookmarkRecord(curBookMarksInfo, bmkFileName, curBmkFileInfo, 1);
        bookFileName = curBookMarksInfo.fileName;
    } else if (listMode == 1 || listMode == 2) {
        const QString database = bookmarkDatabaseForStatus(tmpSystemStatus);
        if (!database.isEmpty()) {
            curBmkCount = listMode == 1 ? fileInfoManage.readBooksOfAuthor(
                                              bookRows, bookMarkDescriptionItemId, database)
                                        : fileInfoManage.readBooksOfSeries(
                                              bookRows, bookMarkDescriptionItemId, database);
            // The count is used to index bookRows, so it may not exceed the rows really loaded.
            curBmkCount = std::min<int>(curBmkCount, int(bookRows.size()));
        }
    }
    qDebug() << "BookMarkDescription mode" << listMode << "entries" << curBmkCount;
}

void BookMarkDescription::BookMarkDescriptionButtonInit() {
    for (int i = 0; i < kRows; ++i) {
        buttonImage[i] = BookmarkScreenStyle::picture(this, 566, 160 + 134 * i, 22, 22,
                                                      QStringLiteral(":/image/button6.png"));
        buttonPictures[i] = QStringLiteral(":/image/button6.png");
        buttonImage[i]->hide();
        // Under any other setting bmkIcon[i] stays null, which is why drawing and clearing test it
        // first. The picture itself is set when a row is filled.
        if (BOOKSTACK == 1 && listMode == 0) {
            bmkIcon[i] = BookmarkScreenStyle::picture(this, 20, 149 + 134 * i, 44, 44, QString());
        }
    }
}

void BookMarkDescription::BookMarkDescriptionLabelInit() {
    titleLabel = BookmarkScreenStyle::text(this, 15, 81, 300, 30, 16);
    titleLabel->setText(FileNameCodec::displayed(bookFileName));
    headLabel = BookmarkScreenStyle::text(this, 68, 15, 300, 36, 24);
    headLabel->setPalette(whitePalette);
    const BookmarkBarLabels bar =
        BookmarkBarLabels::make(this, whitePalette, listMode, tr("confirm"), tr("Menu"));
    batteryLabel = bar.battery;
    returnImage = bar.back;
    refreshImage = bar.refresh;
    modeIcon = bar.modeIcon;
    sdLabel = bar.sdMark;
    confirmLabel = bar.confirm;
    doneImage = bar.done;
    pageLabel = bar.page;
    musicLabel = bar.music;
    musicLabel->setFont(deviceFont(DefaultFontFamily, 18));
    menuImage = bar.menuIcon;
    menuLabel = bar.menuText;
    for (int i = 0; i < kRows; ++i) {
        const int y = 143 + 134 * i;
        // A row gets either the book widgets or a FileLabel, and the other pointers stay null. The
        // drawing code tells the two layouts apart by those null pointers as well as by listMode.
        if (listMode == 1 || listMode == 2) {
            bookFace[i] = new BookFace_AT(this);
            bookFace[i]->setGeometry(20, y, 110, 124);
            bookTitleLabel[i] = BookmarkScreenStyle::text(this, 133, y, 365, 29, 18);
            bookAuthorLabel[i] = BookmarkScreenStyle::text(this, 133, y + 39, 365, 24, 16);
            bookTypeLabel[i] = BookmarkScreenStyle::text(this, 133, y + 63, 70, 24, 16);
            bookSizeLabel[i] = BookmarkScreenStyle::text(this, 206, y + 63, 100, 24, 16);
            bookPathLabel[i] = BookmarkScreenStyle::text(this, 133, y + 87, 365, 24, 16);
        } else if (listMode == 0) {
            fileLabel[i] = new FileLabel(this);
            if (BOOKSTACK == 0 || BOOKSTACK == 1) {
                // With BOOKSTACK 1 the text starts at 80 because the bookmark icon takes x 20 up
                // to 64.
                fileLabel[i]->setGeometry(BOOKSTACK == 0 ? 65 : 80, y, 365, 112);
            }
            fileLabel[i]->captionLabel->setGeometry(0, 0, 365, 24);
            fileLabel[i]->captionLabel->setFont(deviceFont(DefaultFontFamily, 16));
            fileLabel[i]->detailLabel->setGeometry(0, 26, 365, 88);
            fileLabel[i]->detailLabel->setFont(deviceFont(DefaultFontFamily, 16));
            fileLabel[i]->detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            fileLabel[i]->detailLabel->setWordWrap(true);
        }
    }
}

void BookMarkDescription::BookMarkDescriptionListInit() {
    if (listMode == 0) {
        headLabel->setText(tr("Bookmarks"));
    } else if (listMode == 1 || listMode == 2) {
        headLabel->setText(tr("Detail List"));
    }
    // Rounds up, so 9 entries make 9 / 4 = 2 full pages plus 1 for the remainder, 3 in all, while
    // 8 make exactly 2.
    markdiscriptotalpage = curBmkCount / kRows + (curBmkCount % kRows != 0 ? 1 : 0);
    if (markdiscriptotalpage == 0) {
        pageLabel->setText(tr("No File!"));
    }
    UpdateBookMarkDescriptionShow(filepageindex);
}

bool BookMarkDescription::isPageDocument(const QString &bookFile) {
    const QString suffix = QFileInfo(bookFile).suffix().toLower();
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("djvu") ||
           suffix == QLatin1String("iw44") || suffix == QLatin1String("iw4") ||
           suffix == QLatin1String("djv");
}

// The page shown is the last of four parts of the pages field, split at '@' for page documents and
// at ',' for other books: "a,b,c,12" shows 12. With another number of parts a page document shows
// the whole field and no zoom, whereas other books show the zoom and no page.
QString BookMarkDescription::bookmarkCaption(const QString &bookFile, const QString &pages,
                                             const QString &zoomSize) {
    const QString page = tr("Description-Page ");
    const QString zoom = tr("ZoomSize:");
    if (isPageDocument(bookFile)) {
        const QStringList parts = pages.split(QLatin1Char('@'));
        if (parts.size() == 4) {
            return page + parts.at(3) + QLatin1Char(' ') + zoom + zoomSize;
        }
        return page + pages;
    }
    const QStringList parts = pages.split(QLatin1Char(','));
    if (parts.size() == 4) {
        return page + parts.at(3) + QStringLiteral("  ") + zoom + zoomSize;
    }
    return page + QStringLiteral("  ") + zoom + zoomSize;
}

// The picture's name is kept beside the label because a QPixmap does not tell which file it came
// from; rowMarkPicture reads it back.
void BookMarkDescription::setRowMark(int row, const QString &picture) {
    buttonPictures[row] = picture;
    buttonImage[row]->setPixmap(QPixmap(picture));
}

// The page passed in must equal filepageindex: fileindex is worked out from the argument, but the
// number of book rows from the member. The callers here pass the member itself, or 1 after setting
// it to 1.
void BookMarkDescription::UpdateBookMarkDescriptionShow(int page) {
    markdiscriptotalpage = curBmkCount / kRows + (curBmkCount % kRows != 0 ? 1 : 0);
    if (markdiscriptotalpage == 0) {
        pageLabel->setText(tr("No File!"));
    }
    if (listMode == 0) {
        curBmkCount = bookMarkInfoHandle.countBookmarksOfBook(bmkFileName);
    }
    // Clearing is handed over as a callback, with true meaning that marks and covers are hidden
    // too. On false the method ends with no row drawn and fileindex unchanged.
    if (!NineRowList::startPage(page, markdiscriptotalpage,
                                [this](bool hideAll) { ClearRows(hideAll ? 1 : 0); })) {
        return;
    }
    ShowPageNumber(page, markdiscriptotalpage);
    // The 1-based number of the page's first entry: page 1 gives 1, page 2 gives 4 * 2 - 3 = 5.
    // The 3 is kRows - 1, so it has to follow any change of kRows.
    fileindex = kRows * page - 3;
    QList<BookMarkInfo> records;
    int n = 0;
    if (listMode == 0) {
        n = bookMarkInfoHandle.readBookmarkPage(records, bmkFileName, page);
        n = std::min<int>(n, records.size());
    } else if (listMode == 1 || listMode == 2) {
        // A page that is not full shows the remainder: with 6 entries page 2 has 6 % 4 = 2 rows.
        // The test inside the loop also stops at the end of bookRows.
        const int rows = curBmkCount >= kRows * filepageindex ? kRows : curBmkCount % kRows;
        for (int r = 0; r < rows && r < kRows; ++r) {
            const int index = fileindex + r; // 1-based
            if (kRows * (filepageindex - 1) + r + 1 > curBmkCount || index > int(bookRows.size())) {
                break;
            }
            const auto *file = dynamic_cast<const Files *>(bookRows[size_t(index - 1)].get());
            BookMarkInfo record;
            // A row object of another type still adds an empty record, so the later rows keep
            // their place and match the entry numbers that rowKey works out.
            if (file != nullptr) {
                record.fileName = QString::fromLatin1(file->name.c_str());
                record.fileDir = QString::fromLatin1(file->path.c_str());
            }
            records.append(record);
            ++n;
        }
    }
    for (int r = 0; r < kRows; ++r) {
        if (r < n) {
            const BookMarkInfo &record = records.at(r);
            if (listMode == 0) {
                fileLabel[r]->captionLabel->setText(
                    bookmarkCaption(bookFileName, record.pages, record.zoomsize));
                fileLabel[r]->detailLabel->setText(
                    BookmarkScreenStyle::shown(record.descriptionInfo));
                if (bmkIcon[r] != nullptr) {
                    bmkIcon[r]->setPixmap(QPixmap(QStringLiteral(":/image/bmk.png")));
                }
            } else {
                ShowBookInfo(record, r);
            }
            if (FileHandleFlag == 0) {
                setRowMark(r, QStringLiteral(":/image/button6.png"));
            } else if (FileHandleFlag == kDeleteMode) {
                if (seletestatusReady) {
                    // Back to a 0-based flag: on page 2 the second row has fileindex 5 and r 1,
                    // which is flag 5, the sixth entry. This holds because fileindex was set to
                    // the page's first entry above.
                    const int k = fileindex + r - 1;
                    setRowMark(r, k < seletestatus.size() && seletestatus.at(k) != 0
                                      ? QStringLiteral(":/image/selete.png")
                                      : QStringLiteral(":/image/unselete1.png"));
                } else {
                    // The first row drawn in the delete selection makes one cleared flag for each
                    // entry of the whole list, not just of this page, so marks last while pages
                    // are turned. The rows after it already take the branch above.
                    seletestatusReady = true;
                    seletestatus = QByteArray(curBmkCount, '\0');
                    setRowMark(r, QStringLiteral(":/image/unselete1.png"));
                    barLabels().showSelection(true);
                }
            }
            buttonImage[r]->show();
            if (bookFace[r] != nullptr) {
                bookFace[r]->show();
                bookTitleLabel[r]->show();
                bookAuthorLabel[r]->show();
                bookTypeLabel[r]->show();
                bookSizeLabel[r]->show();
                bookPathLabel[r]->show();
            }
            if (bmkIcon[r] != nullptr) {
                bmkIcon[r]->show();
            }
        } else {
            // The FileLabel texts are not touched here; emptying them is the work of ClearRows.
            buttonImage[r]->hide();
            if (bookFace[r] != nullptr) {
                bookFace[r]->hide();
                bookTitleLabel[r]->hide();
                bookAuthorLabel[r]->hide();
                bookTypeLabel[r]->hide();
                bookSizeLabel[r]->hide();
                bookPathLabel[r]->hide();
            }
            if (bmkIcon[r] != nullptr) {
                bmkIcon[r]->hide();
            }
        }
    }
    UiFreshMode = 0;
    update();
}

// In the author and series modes fileLabel[r] is null, so there hideAll 0 changes nothing and 1
// hides the marks and covers.
void BookMarkDescription::ClearRows(int hideAll) {
    for (int r = 0; r < kRows; ++r) {
        if (fileLabel[r] != nullptr) {
            fileLabel[r]->captionLabel->setText(QString());
            fileLabel[r]->detailLabel->setText(QString());
            if (bmkIcon[r] != nullptr) {
                bmkIcon[r]->hide();
            }
        }
        if (hideAll == 1) {
            buttonImage[r]->hide();
            if (bookFace[r] != nullptr) {
                bookFace[r]->hide();
            }
        }
    }
}

void BookMarkDescription::ShowPageNumber(int current, int total) {
    pageLabel->setText(NineRowList::pageText(current, total));
}

// Does nothing for a row outside the page or in bookmark mode, where no covers are made. Without
// the shelf hook info keeps its initial values, and the labels are filled from those.
void BookMarkDescription::ShowBookInfo(BookMarkInfo book, int row) {
    if (row < 0 || row >= kRows || bookFace[row] == nullptr) {
        return;
    }
    const QString fullPath = book.fileDir + QLatin1Char('/') + book.fileName;
    BookmarkBookInfo info;
    BookmarkScreenHooks &hooks = bookmarkScreenHooks();
    if (hooks.getShelfBookInfo) {
        hooks.getShelfBookInfo(fullPath, info);
    }
    // Only the part after the last dot is cut off: "a.b.epub" has the title "a.b" and the type
    // "epub".
    const QString title =
        BookmarkScreenStyle::shown(book.fileName.section(QLatin1Char('.'), 0, -2));
    bookTitleLabel[row]->setText(title);
    bookFace[row]->setTitle(title);
    bookSizeLabel[row]->setText(tr("Size:") + QString::number(info.size / 1024) + QLatin1Char('k'));
    bookAuthorLabel[row]->setText(tr("Author") + QLatin1Char(' ') +
                                  BookmarkScreenStyle::shown(info.authors));
    bookTypeLabel[row]->setText(
        BookmarkScreenStyle::shown(book.fileName.section(QLatin1Char('.'), -1, -1)) + tr(" file"));
    const QString card = RecordPaths::sdCard();
    // The prefix alone is not enough: with a card at "/x/sd" the folder "/x/sd2" also starts with
    // it, and is ruled out because the next character is not a slash. The size is compared first,
    // since at() may not be asked for the position just past the end.
    const bool onCard =
        book.fileDir.startsWith(card) &&
        (book.fileDir.size() == card.size() || book.fileDir.at(card.size()) == QLatin1Char('/'));
    if (info.coverId == 0) {
        // The ending is added to the full file name with no separator, so "b.epub" looks for
        // "b.epubquillocover.bmp" in the book's own folder.
        const QString candidate = fullPath + QStringLiteral("quillocover.bmp");
        if (QFileInfo::exists(candidate)) {
            qDebug() << '"' + candidate + '"';
            bookFace[row]->setCoverPath(candidate);
        } else {
            qDebug() << "no cover file for" << fullPath;
            // Faces are reused from page to page, so a book without a cover has to say so instead
            // of keeping the path of the book shown here before.
            bookFace[row]->setCoverPath(QString());
        }
    } else {
        // The card and the flash each have a cover database of their own, and the cover number is
        // looked up in the one on the book's side.
        const QString database =
            (onCard ? card : RecordPaths::flash()) + QStringLiteral("/quillocover/bookcover.db");
        QPixmap cover;
        CoverDBHandle().readBookCoverImage(info.coverId, cover, database);
        bookFace[row]->setCoverPixmap(cover, 1);
    }
    bookPathLabel[row]->setText(
        BookmarkScreenStyle::shown(BookmarkScreenStyle::locationOf(book.fileDir)));
}

// Expects rowKey to have loaded the row's records and set fileindex. Outside a selection it opens
// the entry by the way the screen was entered; in the delete selection it flips the row's mark.
void BookMarkDescription::HandleSelectedItem(int row) {
    if (FileHandleFlag == 0) {
        BookmarkScreenHooks &hooks = bookmarkScreenHooks();
        if (EnterFromFlag == 1) {
            FileInfoRecord record;
            record.fileName = bookMarkDescriptionBmkName;
            record.fileDir = bookMarkDescriptionBmkDir;
            record.marker = QStringLiteral("0");
            bookMarkDescriptionOpenPosition = 2 * row + 2;
            const QString name = curBookMarksInfo.fileName;
            const QString dir = curBookMarksInfo.fileDir + QLatin1Char('/');
            const QString suffix = name.right(3).toLower();
            // Files with these endings go to the package hook, which gets just name and folder.
            // Other books go to openEbook with the bookmark's position, whose fields are empty in
            // the author and series modes because rowKey fills none there.
            if (suffix == QLatin1String("vqk") || suffix == QLatin1String("vqs") ||
                suffix == QLatin1String("vqc")) {
                if (hooks.openPackage) {
                    hooks.openPackage(this, name, dir);
                }
            } else if (hooks.openEbook) {
                hooks.openEbook(dir, name, curBookMarksInfo.pages, curBookMarksInfo.zoomsize,
                                curBookMarksInfo.descriptionInfo);
            }
            // The author and series lists name no bookmark file: no entry to mark.
            if (!record.fileName.isEmpty()) {
                fileOpenInfoHandle.updateFileOpenInfoField(record, QStringLiteral("1"), 3);
            }
        } else if (EnterFromFlag == 2) {
            // Copied to locals first, so that nothing is read from this screen after
            // returnToBookMarks has left it.
            const QString pages = curBookMarksInfo.pages;
            const QString zoom = curBookMarksInfo.zoomsize;
            if (hooks.returnToBookMarks) {
                hooks.returnToBookMarks();
            }
            if (hooks.openBookAtBookmark) {
                hooks.openBookAtBookmark(pages, zoom);
            }
        }
        return;
    }
    // The file name is empty in the author and series modes, where rowKey loads no bookmark file,
    // so their rows cannot be marked.
    if (FileHandleFlag != kDeleteMode || curBmkFileInfo.fileName.isEmpty() || !seletestatusReady ||
        fileindex < 1 || fileindex > seletestatus.size()) {
        return;
    }
    const QString path = curBmkFileInfo.fileDir + QLatin1Char('/') + curBmkFileInfo.fileName;
    // Flag, picture, count and path list change together: drawing reads the flags, while
    // DeleteSelectedItems works from the paths. The path is that of the bookmark's own file, not
    // of the book.
    if (seletestatus.at(fileindex - 1) != 0) {
        seletestatus[fileindex - 1] = 0;
        setRowMark(row, QStringLiteral(":/image/unselete1.png"));
        --seleteCount;
        seleteStrList.removeAll(path);
    } else {
        seletestatus[fileindex - 1] = 1;
        setRowMark(row, QStringLiteral(":/image/selete.png"));
        ++seleteCount;
        seleteStrList.append(path);
    }
}

// Deletes by path rather than by entry number, so removing one bookmark does not disturb the
// others still to come. With nothing marked it just ends the selection.
void BookMarkDescription::DeleteSelectedItems() {
    if (FileHandleFlag != kDeleteMode) {
        return;
    }
    for (const QString &path : seleteStrList) {
        // The record goes only when its file could be removed; after a failure the bookmark stays
        // in the list.
        if (BookmarkFiles::removeBookmark(path)) {
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            bookMarkInfoHandle.removeBookmarkRecord(path.left(slash), path.mid(slash + 1));
        }
    }
    // The counts are those of the files as they now stand.
    fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
    // Counted before the redraw, because UpdateBookMarkDescriptionShow works out the number of
    // pages from the stored count.
    if (listMode == 0) {
        curBmkCount = bookMarkInfoHandle.countBookmarksOfBook(bmkFileName);
    }
    seleteCount = 0;
    seleteStrList.clear();
    // The old flags are numbered by the list before the deletion, so they are dropped, and the
    // next selection makes new ones of the new length.
    seletestatus.clear();
    seletestatusReady = false;
    FileHandleFlag = 0;
    // Fewer bookmarks can mean fewer pages, and the page shown so far may be gone.
    filepageindex = 1;
    barLabels().showSelection(false);
    UpdateBookMarkDescriptionShow(1);
}

void BookMarkDescription::ShowMainMenu(int type, int item) {
    (void)item;
    // While this is 1 update_slot leaves the bar alone, so a timer signal does not redraw it under
    // the menu.
    UiNeedDelayFresh = 1;
    BookmarkScreenHooks &hooks = bookmarkScreenHooks();
    if (hooks.runMainMenu) {
        hooks.runMainMenu(type);
    }
}

// The redraw makes the flags if there are none yet. Called again during a selection it keeps the
// marks already set.
void BookMarkDescription::selectForDelete() {
    FileHandleFlag = kDeleteMode;
    UpdateBookMarkDescriptionShow(filepageindex);
}

// Reads into local records, so the entry last chosen on the screen stays as it is. Both lists grow
// together, which keeps a path and its page at matching positions. An empty text matches every
// bookmark.
void BookMarkDescription::searchNotes(const QString &text, QStringList &paths,
                                      QStringList &pages) const {
    for (int n = 1; n <= curBmkCount; ++n) {
        BookMarkInfo bookmark;
        FileInfoRecord entry;
        bookMarkInfoHandle.readBookmarkRecord(bookmark, bmkFileName, entry, n);
        if (bookmark.descriptionInfo.contains(text, Qt::CaseSensitive)) {
            paths << bookmark.fileDir + QLatin1Char('/') + bookmark.fileName;
            pages << bookmark.pages;
        }
    }
}

// BookMarks::chooseRow connects this to the main window's signal by name, so the signature has to
// stay as it is. Nothing is refreshed while another screen's status is current.
void BookMarkDescription::update_slot(int) {
    if (SystemCurStatusFlag != kStatus || UiNeedDelayFresh == 1) {
        return;
    }
    barLabels().refreshMarks();
}

void BookMarkDescription::paintEvent(QPaintEvent *) {
    BookmarkBarLabels::paintBars(this, {131, 265, 399, 533, 667});
}

BookmarkBarLabels BookMarkDescription::barLabels() const {
    return BookmarkBarLabels::of(batteryLabel, refreshImage, confirmLabel, doneImage, musicLabel);
}

// Page 2, row 2 gives 4 * 2 - 3 + 2 = 7. A key for a row past the last entry ends here, before the
// records or the shared globals change.
void BookMarkDescription::rowKey(int row) {
    fileindex = kRows * filepageindex - 3 + row;
    if (fileindex < 1 || fileindex > curBmkCount) {
        return;
    }
    // Emptied first, so that an entry which cannot be read does not leave the previous row's names
    // to be opened or marked.
    curBookMarksInfo = BookMarkInfo();
    curBmkFileInfo = FileInfoRecord();
    if (listMode == 1 || listMode == 2) {
        if (fileindex > int(bookRows.size())) {
            return;
        }
        const auto *file = dynamic_cast<const Files *>(bookRows[size_t(fileindex - 1)].get());
        if (file != nullptr) {
            curBookMarksInfo.fileName = QString::fromLatin1(file->name.c_str());
            curBookMarksInfo.fileDir = QString::fromLatin1(file->path.c_str());
        }
    } else if (listMode == 0) {
        bookMarkInfoHandle.readBookmarkRecord(curBookMarksInfo, bmkFileName, curBmkFileInfo,
                                              fileindex);
    }
    // HandleSelectedItem takes the bookmark file's name and folder from these globals, so they are
    // set before the call.
    bookMarkDescriptionBmkDir = curBmkFileInfo.fileDir;
    bookMarkDescriptionBmkName = curBmkFileInfo.fileName;
    HandleSelectedItem(row);
}

// beginKey and endKey enclose each key press. A row key or key 11 may leave this screen through a
// hook, and after those calls only locals are used here.
void BookMarkDescription::keyPressEvent(QKeyEvent *event) {
    NineRowList::beginKey();
    const int key = event->key();
    qDebug() << "BookMarkDescription key" << key;
    bool delayedFresh = true;
    switch (key) {
    case 4:
    case 16: // the top row, as key 4
        rowKey(0);
        break;
    case 6:
        rowKey(1);
        break;
    case 9:
        rowKey(2);
        break;
    case 7:
        rowKey(3);
        break;
    case 5:
        if (listMode == 0) {
            ShowMainMenu(7, 11);
        }
        break;
    case 10:
        delayedFresh = false;
        if (FileHandleFlag != 0) {
            DeleteSelectedItems();
        } else {
            UiFreshMode = 0;
            update();
        }
        break;
    case 11: {
        BookmarkScreenHooks &hooks = bookmarkScreenHooks();
        // Read before the hook leaves the screen, because the choice to refresh the bookmarks
        // comes after it.
        const int enteredFrom = EnterFromFlag;
        if (hooks.returnToBookMarks) {
            hooks.returnToBookMarks();
        }
        if (enteredFrom == 2 && hooks.refreshBookmarks) {
            hooks.refreshBookmarks();
        }
        break;
    }
    case 14:
    case 15:
        // Four bookmarks a page, paged as the lists of nine: the back key
        // stays on the only page.
        UiFreshMode = 0;
        NineRowList::turnPage(key, filepageindex, markdiscriptotalpage,
                              NineRowList::Back::StaysAlone);
        UpdateBookMarkDescriptionShow(filepageindex);
        break;
    default:
        delayedFresh = false;
        break;
    }
    NineRowList::endKey(delayedFresh);
}
