/*
 * Ties the reading window's globals to the bookmark records. Bookmark arrays are parallel and
 * share one index, with bookmarkCount telling how many slots are in use; a reload refills them
 * from the records, while noting a new bookmark appends one slot without reading the records. What
 * a slot holds depends on OpenEbookType: paragraph, word and character for 0, a page number for 1,
 * a location text with its page otherwise. Opening at a bookmark first sets the position globals,
 * then reloads the arrays, and only then moves the view and requests a paint.
 */
#include "ReadingBookmarks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "BookMarkInfoHandle.h"
#include "BookTextView.h"
#include "EinkGlobals.h"
#include "FVTextStyle.h"
#include "FileInfoRecord.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "KXQtApplicationWindow.h"
#include "OpenEbook.h"
#include "PageStartTable.h"
#include "Pdf_Djvu_View.h"
#include "ReadingWindowGlobals.h"

namespace {

// The engine's page list bounds a page taken from a bookmark: a page past
// the list is its last page; an empty list (pages not counted) has none.
int readingBookmarksClampedPage(int page) {
    // With 300 page starts, page 412 becomes 300 and the unset value -1 becomes 1; with none, the
    // page passes through unchanged, even -1.
    const int count = pageStartTable().size();
    if (count == 0) {
        return page;
    }
    return std::min(std::max(page, 1), count);
}

} // namespace

bool readingBookmarkFileMarksPage(const QString &folder, const QString &fileName, int page,
                                  bool &opened) {
    QDir dir(folder);
    opened = dir.exists() && dir.isReadable();
    if (!opened) {
        return false;
    }
    // Only the book's own bookmark files count: the records name them by
    // the book's key, so "novel" does not take "novella"'s.
    const QString key = FileInfoRecord::baseName(fileName);
    const QString wanted = QString::number(page);
    const QStringList names =
        dir.entryList(QStringList() << QStringLiteral("*.bmk"), QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        // QDir matches name filters without regard to case by default, so this second test drops a
        // name such as "novel.BMK".
        if (!name.endsWith(QLatin1String(".bmk")) ||
            FileInfoRecord::baseName(name).compare(key, Qt::CaseInsensitive) != 0) {
            continue;
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
            continue;
        }
        // The first two lines are read only to move on to the third. In a shorter file the third
        // read gives an empty text, which equals no page number.
        file.readLine();
        file.readLine();
        const QString third = QString::fromUtf8(file.readLine()).trimmed();
        // The page is the last field of the position ("p,w,c,page", the
        // page alone, or "location@@@page"): page 7 is not page 17.
        const QString last = third.section(QRegExp(QStringLiteral("[,@]")), -1);
        // Compared as text, not as numbers: "7" matches page 7 but "07" does not.
        if (last == wanted) {
            return true;
        }
    }
    return false;
}

void reloadOpenBookBookmarks() {
    const QString key = FileInfoRecord::baseName(QFileInfo(OpenBookPath).fileName());
    const int count = bookMarkInfoHandle.countBookmarksOfBook(key);
    bookmarkCount = std::min(count, BookmarkSlots);
    // bookmarkCount is already 0 here, so the values left in the arrays lie outside the slots in
    // use.
    if (count == 0) {
        return;
    }
    // Clears all the slots, not just the first bookmarkCount, so a shorter list leaves nothing of
    // a longer one behind.
    for (int i = 0; i < BookmarkSlots; ++i) {
        bookmarkParagraphs[i] = -1;
        if (OpenEbookType == 0) {
            bookmarkWords[i] = -1;
            bookmarkChars[i] = -1;
        } else {
            bookmarkTexts[i] = QString();
        }
    }
    for (int i = 0; i < bookmarkCount; ++i) {
        BookMarkInfo bookmark;
        FileInfoRecord entry;
        // Records are numbered from 1, slots from 0.
        bookMarkInfoHandle.readBookmarkRecord(bookmark, key, entry, i + 1);
        if (OpenEbookType == 1) {
            bookmarkParagraphs[i] = bookmark.pages.trimmed().toInt();
            continue;
        }
        OpenEbookPosition position;
        // A record that cannot be parsed keeps its cleared slot and still counts, so slot i stays
        // matched to record i + 1.
        if (!parseOpenEbookPosition(OpenEbookType, bookmark.pages, position)) {
            continue;
        }
        if (OpenEbookType == 0) {
            bookmarkParagraphs[i] = position.paragraph;
            bookmarkWords[i] = position.word;
            bookmarkChars[i] = position.character;
        } else {
            bookmarkTexts[i] = position.location;
            bookmarkParagraphs[i] = position.page;
        }
    }
}

void noteOpenBookBookmark(const QString &positionText) {
    if (bookmarkCount < 0 || bookmarkCount >= BookmarkSlots) {
        return;
    }
    const int i = bookmarkCount;
    if (OpenEbookType == 1) {
        bookmarkParagraphs[i] = positionText.trimmed().toInt();
    } else {
        OpenEbookPosition position;
        // Leaves before bookmarkCount goes up, so a position that cannot be parsed takes no slot.
        if (!parseOpenEbookPosition(OpenEbookType, positionText, position)) {
            return;
        }
        if (OpenEbookType == 0) {
            bookmarkParagraphs[i] = position.paragraph;
            bookmarkWords[i] = position.word;
            bookmarkChars[i] = position.character;
        } else {
            bookmarkTexts[i] = position.location;
            bookmarkParagraphs[i] = position.page;
        }
    }
    bookmarkCount = i + 1;
}

QString readingDictionaryText(const QString &word, const QString &entry) {
    if (entry.isEmpty()) {
        return word;
    }
    // An entry of 126 characters stays whole; one of 127 is cut to 120 plus six dots, 126 again,
    // so the result is never longer than that.
    if (entry.size() < 127) {
        return entry;
    }
    return entry.left(120) + QStringLiteral("......");
}

void openBookAtBookmark(const QString &positionText, const QString &zoomText) {
    KXQtApplicationWindow *window = ReadingWindowPtr;
    OpenAtLocationFlag = 1;
    UiFreshMode = 0;
    // Reset first, so that a text that fails to parse leaves no position of an earlier jump
    // behind.
    OpenPositionParagraph = -1;
    OpenPositionWord = -1;
    OpenPositionChar = -1;
    LastPageOfPageView = -1;
    OpenEbookPosition position;
    bool parsed = false;
    if (OpenEbookType == 1) {
        LastPageOfPageView = positionText.trimmed().toInt(&parsed);
    } else {
        parsed = parseOpenEbookPosition(OpenEbookType, positionText, position);
        if (parsed) {
            OpenPositionParagraph = position.paragraph;
            OpenPositionWord = position.word;
            OpenPositionChar = position.character;
            LastPageOfPageView = position.page;
            if (OpenEbookType == 2) {
                DevFontName = position.location.toStdString();
            }
        }
    }
    if (!parsed) {
        OpenAtLocationFlag = 0;
    }
    if (window != nullptr) {
        window->m_currentPage = OpenEbookType == 0 ? readingBookmarksClampedPage(LastPageOfPageView)
                                                   : LastPageOfPageView;
    }
    reloadOpenBookBookmarks();
    if (OpenEbookType == 0) {
        const int size = zoomText.trimmed().toInt();
        PositionJumpFlag = 1;
        Folivant *application = Folivant::instance();
        // A zoom text that is no number converts to 0 and leaves the font size as it is.
        if (size != DevFontSize && size > 0) {
            DevFontSize = size;
            ReadingSettingsSnapshot.fontSize = size;
            FVTextStyle::instance().fontSizeOption.setValue(size);
            if (application != nullptr) {
                application->clearTextCaches();
            }
            ZoomMenuExitFlag = 1;
        }
        // ReadingBridge::recount() looks for the page holding this position once the text is laid
        // out anew, so it must name the bookmark rather than the place shown before.
        RelayoutPosition.paragraph = OpenPositionParagraph;
        RelayoutPosition.word = OpenPositionWord;
        RelayoutPosition.character = OpenPositionChar;
        if (parsed && application != nullptr) {
            application->bookTextView().jumpToPosition(OpenPositionParagraph, OpenPositionWord,
                                                       OpenPositionChar);
        }
        if (FolivantHooks::installed().repaintEngineView != nullptr) {
            FolivantHooks::installed().repaintEngineView();
        }
    } else if (window != nullptr) {
        const int zoom = zoomText.trimmed().toInt();
        const int page = positionText.trimmed().toInt();
        if (page > DecodeTotalPage) {
            return;
        }
        window->m_currentPage = page >= 2 ? page : 1;
        window->showPage(window->m_currentPage);
        // A reference, so the assignment below changes the global step of the open kind. It is
        // stored before applyZoom(), which takes no argument for it.
        int &step = OpenEbookType == 1 ? BookZoomIndex : zoomindex;
        if (zoom != step) {
            step = zoom;
            if (window->pageView != nullptr) {
                window->pageView->applyZoom();
            }
        }
    }
    KXQtApplicationWindow::requestPaintOfOpenType();
}

void refreshOpenBookBookmarks() {
    reloadOpenBookBookmarks();
    KXQtApplicationWindow::requestPaintOfOpenType();
    // Set before repaint(), which paints at once instead of waiting for the event loop.
    UiFreshMode = 0;
    if (ReadingWindowPtr != nullptr) {
        ReadingWindowPtr->repaint();
    }
}
