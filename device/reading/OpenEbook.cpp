#include "OpenEbook.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

#include "BookMarkInfoHandle.h"
#include "DeviceRoot.h"
#include "FVTextStyle.h"
#include "FileInfoRecord.h"
#include "FileNameCodec.h"
#include "Folivant.h"
#include "KXQtApplicationWindow.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ReadingBridge.h"
#include "ReadingRowSize.h"
#include "RecentFileInfoHandle.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

namespace {

unsigned openEbookUnsigned(const QString &text) {
    return text.trimmed().toUInt();
}

void openEbookResetBookmarks() {
    for (int i = 0; i < BookmarkSlots; ++i) {
        bookmarkTexts[i] = QString();
        bookmarkParagraphs[i] = -1;
        bookmarkWords[i] = -1;
        bookmarkChars[i] = -1;
    }
}

// The bookmarks of the book (its key is the base name of the file) into
// the arrays of the open book.
void openEbookLoadBookmarks() {
    const QString key = FileInfoRecord::baseName(QFileInfo(OpenBookPath).fileName());
    const int count = bookMarkInfoHandle.countBookmarksOfBook(key);
    bookmarkCount = count < BookmarkSlots ? count : BookmarkSlots;
    if (count == 0) {
        return;
    }
    openEbookResetBookmarks();
    for (int n = 1; n <= bookmarkCount; ++n) {
        BookMarkInfo bookmark;
        FileInfoRecord entry;
        bookMarkInfoHandle.readBookmarkRecord(bookmark, key, entry, n);
        OpenEbookPosition position;
        if (!parseOpenEbookPosition(OpenEbookType, bookmark.pages, position)) {
            continue;
        }
        if (OpenEbookType == 0) {
            bookmarkParagraphs[n - 1] = position.paragraph;
            bookmarkWords[n - 1] = position.word;
            bookmarkChars[n - 1] = position.character;
        } else if (OpenEbookType == 1) {
            bookmarkParagraphs[n - 1] = position.page;
        } else {
            bookmarkTexts[n - 1] = position.location;
            bookmarkParagraphs[n - 1] = position.page;
        }
    }
}

// The position the caller asks for.
void openEbookLoadPosition(const QString &positionText, const QString &zoomText) {
    OpenPositionParagraph = -1;
    OpenPositionWord = -1;
    OpenPositionChar = -1;
    if (OpenAtLocationFlag != 1) {
        return;
    }
    OpenEbookPosition position;
    if (!parseOpenEbookPosition(OpenEbookType, positionText, position)) {
        OpenAtLocationFlag = 0;
    } else if (OpenEbookType == 0) {
        OpenPositionParagraph = position.paragraph;
        OpenPositionWord = position.word;
        OpenPositionChar = position.character;
        LastPageOfPageView = position.page;
    } else if (OpenEbookType == 1) {
        LastPageOfPageView = position.page;
    } else {
        DevFontName = position.location.toUtf8().toStdString();
        LastPageOfPageView = position.page;
    }
    const int zoom = zoomText.trimmed().toInt();
    if (OpenEbookType == 1) {
        BookZoomIndex = zoom;
    } else {
        zoomindex = zoom;
    }
}

// The recent-books record of the book being opened, written once it shows.
FileInfoRecord openEbookRecent;
bool openEbookPendingRecent = false;

// A closed window that was not deleted (DjVu, an opening that failed) goes
// before the next one is built.
void openEbookReleaseClosedWindow() {
    if (ReadingWindowPtr != nullptr && !ReadingWindowPtr->isVisible()) {
        delete ReadingWindowPtr;
    }
}

} // namespace

void recordOpenedBook() {
    if (!openEbookPendingRecent) {
        return;
    }
    openEbookPendingRecent = false;
    if (recentFileInfoHandle.isInRecentFiles(openEbookRecent) == 0) {
        recentFileInfoHandle.addRecentFileRecord(openEbookRecent);
    }
}

QString userManualPath() {
    return QString::fromStdString(DeviceRoot::userManual());
}

bool parseOpenEbookPosition(int type, const QString &text, OpenEbookPosition &position) {
    if (type == 0) {
        const QStringList parts = text.split(QLatin1Char(','));
        if (parts.size() != 4) {
            return false;
        }
        position.paragraph = static_cast<int>(openEbookUnsigned(parts[0]));
        position.word = static_cast<int>(openEbookUnsigned(parts[1]));
        position.character = static_cast<int>(openEbookUnsigned(parts[2]));
        position.page = static_cast<int>(openEbookUnsigned(parts[3]));
        return true;
    }
    if (type == 1) {
        position.page = text.trimmed().toInt();
        return true;
    }
    // The location text may hold "@" itself: the three fields after it are
    // found from the end.
    int at = text.size();
    int separators[3];
    for (int i = 0; i < 3; ++i) {
        at = at > 0 ? text.lastIndexOf(QLatin1Char('@'), at - 1) : -1;
        if (at < 0) {
            return false;
        }
        separators[i] = at;
    }
    position.location = text.left(separators[2]);
    position.page = static_cast<int>(openEbookUnsigned(text.mid(separators[0] + 1)));
    return true;
}

int openEbook(const QString &folder, const QString &fileName, const QString &positionText,
              const QString &zoomText) {
    // One book at a time: a reading window below the screen in front.
    for (int i = 0; i < 10; ++i) {
        if (SystemUpStatusFlag[i] == ReadingWindowStatus) {
            KXQtApplicationWindow::runMessage(
                46, nullptr,
                QCoreApplication::translate("QObject", "a book is opening,please close first"));
            return 2;
        }
    }

    OpenBookPath = folder;
    if (!OpenBookPath.isEmpty() && !OpenBookPath.endsWith(QLatin1Char('/'))) {
        OpenBookPath += QLatin1Char('/');
    }
    OpenBookPath += fileName;
    const QFileInfo file(OpenBookPath);
    if (!file.exists()) {
        KXQtApplicationWindow::runMessage(17);
        return 2;
    }
    const long long size = file.size();
    TextModelRowSize = readingModelRowSize(size);

    const bool manual = OpenBookPath == userManualPath();
    if (manual) {
        OpenEbookType = 2;
        LastPageOfPageView = 0;
        zoomindex = 0;
    }
    UserManualFlag = manual && systemStatusInfo.UserManualWithZoom == 0 ? 1 : 0;
    HasForwardPage = systemStatusInfo.HasForwardPage;
    HtmFileFlag = 0;
    BigFileFlag = 0;
    ChmOrHtmFileFlag = 0;
    Fb2FileFlag = 0;
    MainTimer::stopMainTimer();

    openEbookPendingRecent = false;
    if (UserManualFlag != 1) {
        // The book joins the recent books once its window shows it: a file
        // that opens nothing is no book to come back to.
        if (SystemCurStatusFlag != 9) {
            openEbookRecent = FileInfoRecord();
            // Named as the device names it, as every other record names
            // its books: a host folder would not survive a moved root, and
            // the openers map the device folder back.
            openEbookRecent.fileDir =
                FileNameCodec::fromBytes(DeviceRoot::unmap(FileNameCodec::toBytes(folder)));
            openEbookRecent.fileName = fileName;
            openEbookRecent.location = QStringLiteral("unknown");
            openEbookRecent.marker = QString(QChar(1));
            openEbookPendingRecent = true;
        }
        const OpenEbookKind kind =
            openEbookKind(fileName, OpenBookPath, size, systemStatusInfo.AdobeEpubEnable != 0);
        if (kind.type < 0) {
            // A file of a kind the reader cannot read (an .azw3 from the file
            // explorer, say): a key that did nothing would leave the reader
            // guessing.
            openEbookPendingRecent = false;
            KXQtApplicationWindow::runMessage(16);
            MainTimer::startMainTimer();
            return 2;
        }
        OpenEbookType = kind.type;
        BigFileFlag = kind.bigFile ? 1 : 0;
        Fb2FileFlag = kind.fb2 ? 1 : 0;
        HtmFileFlag = kind.htm ? 1 : 0;
        ChmOrHtmFileFlag = kind.chmOrHtm ? 1 : 0;
        // An engine book of any size opens: its model holds what a book
        // may, and a longer one is shown cut with a message that says so,
        // as the tools read it (a size refused here said "Not Supported"
        // of a book the engine reads).
        OpenAtLocationFlag = positionText.isEmpty() ? 0 : 1;
        openEbookLoadBookmarks();
        openEbookLoadPosition(positionText, zoomText);
    } else {
        // The manual always opens at its first page, without a position.
        OpenAtLocationFlag = 0;
        bookmarkCount = 0;
    }

    PlainTextContentsFlag = 0;
    openEbookReleaseClosedWindow();
    ReadingBridge::engineApplication();
    ZoomMenuExitFlag = 0;
    if (OpenAtLocationFlag == 1 && OpenEbookType == 0) {
        const int fontSize = zoomText.trimmed().toInt();
        PositionJumpFlag = 1;
        if (fontSize != DevFontSize) {
            DevFontSize = fontSize;
            FVTextStyle::instance().fontSizeOption.setValue(fontSize);
            EngineAppPtr->clearTextCaches();
            RelayoutPosition = {OpenPositionParagraph, OpenPositionWord, OpenPositionChar};
            ZoomMenuExitFlag = 1;
        }
    }
    std::printf("~~~ZoomMenuExitFlag = %d\n", ZoomMenuExitFlag);

    auto *window = new KXQtApplicationWindow(EngineAppPtr);
    ReadingWindowPtr = window;
    window->show();
    if (OpenAtLocationFlag == 1) {
        window->m_currentPage = LastPageOfPageView;
    }
    // The device does not sleep on an idle tick until the book is open
    // and, for an engine book, its pages counted.
    BookDecodingFlag = 1;
    TimerNeedFresh = 2;
    MainTimer::startMainTimer();
    window->exec();
    BookDecodingFlag = 0;

    delete EngineAppPtr;
    EngineAppPtr = nullptr;
    TimerNeedFresh = 0;
    PageCountRunning = 0;
    MainTimer::startMainTimer();
    return 0;
}
