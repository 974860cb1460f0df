// Keeping the place of the book read while it is read: a crash, a flat
// battery or a reset then costs no page, where the state saved on leaving
// the book would be all there is.

#include <QFileInfo>
#include <QTimer>

#include "BoardControl.h"
#include "BookTextView.h"
#include "BooksDB.h"
#include "DataBase.h"
#include "DeviceControl.h"
#include "DeviceReadingSettings.h"
#include "EinkGlobals.h"
#include "FVTextStyle.h"
#include "FileNameCodec.h"
#include "Folivant.h"
#include "KXDevicePageCount.h"
#include "KXFile.h"
#include "KXQtApplicationWindow.h"
#include "KXTextStyleRegistry.h"
#include "MainWindow.h"
#include "PageStartTable.h"
#include "PageViewState.h"
#include "Pdf_Djvu_View.h"
#include "ReadingPlaceKeeper.h"
#include "ReadingViewOptions.h"
#include "ScreenStatus.h"

namespace {

// How long the reader stays on a page before its place is written: a run
// of quick turns writes once, after the last.
constexpr int PlaceKeepingDelayMs = 2000;

// The engine book's place; false when the page shown is no place to keep.
bool placeKeepingTextPlace(KXQtApplicationWindow &window, ReadingPlace &place) {
    auto *folivant = dynamic_cast<Folivant *>(window.application());
    if (folivant == nullptr) {
        return false;
    }
    // Whatever is over the page (the reading menu, the bar after a search,
    // the dictionary, a note), the page under it is the one read. Every
    // level above the page is reached through the reading menu, where a
    // font, a margin or an encoding may have changed the layout under the
    // page number: the pages counted again when the menu closes put it
    // right (the close is a key, which asks again). The layout the menu
    // opened on still holds the number of the page turned to under it.
    if (DecodeMenuLevel != 0 &&
        (SettingsChangedFlag != 0 || KXQtApplicationWindow::layoutChangedSinceMenu())) {
        return false;
    }
    const KXSharedPtr<BookRecord> book = folivant->currentBook();
    BookTextView &view = folivant->bookTextView();
    // While the pages are counted the view stands where the count lays out;
    // the page shown is the counted one the window's number names.
    const bool counting = KXDevicePageCount::isCounting();
    if (book.isNull() || book->id() <= 0 || (!counting && view.area.startCursor.isNull())) {
        return false;
    }
    place.bookId = book->id();
    place.page = window.m_currentPage;
    if (counting) {
        const PagePosition &start = pageStartTable().at(window.m_currentPage - 1);
        place.position = ReadingPosition(start.paragraph, start.word, start.character);
    } else {
        place.position = view.startPosition();
    }
    place.stackIndex = view.stackIndex();
    // The layout settings as leaving the book stores them.
    const DeviceReadingSettingsValues &settings = DeviceReadingSettings;
    FVTextStyle &style = FVTextStyle::instance();
    place.perPageSize = style.lineSpacingPercentOption.value();
    place.zoomIndex = settings.zoomIndex;
    place.fontName = settings.fontName;
    place.leftMargin = ReadingViewOptions::instance().leftMarginOption.value();
    place.autoHyphenation = KXTextStyleRegistry::instance().autoHyphenationOption.value() ? 1 : 0;
    place.bold = style.boldOption.value() ? 1 : 0;
    place.italic = style.italicOption.value() ? 1 : 0;
    // The text's start while a later page is shown is no place the reader
    // left (the view between a jump and its layout).
    return !(place.page > 1 && place.position == ReadingPosition(0, 0, 0));
}

// A DjVu or kit book's place: what leaving it stores in its Files row.
bool placeKeepingPageViewPlace(KXQtApplicationWindow &window, int fileId, ReadingPlace &place) {
    if (PageViewReady == 0 || window.pageView == nullptr || fileId <= 0 ||
        window.m_currentPage < 1) {
        return false;
    }
    place.fileId = fileId;
    place.page = window.m_currentPage;
    if (OpenEbookType == 1) {
        place.zoomIndex = BookZoomIndex;
        return true;
    }
    window.pageView->updateKitLocation();
    place.zoomIndex = zoomindex;
    place.perPageSize = PdfreflowFlag;
    place.pageSizeKept = true;
    place.fontName = DevFontName;
    return true;
}

} // namespace

void KXQtApplicationWindow::armPlaceKeeping() {
    if (m_left || SkipStateSave == 1) {
        return;
    }
    if (m_placeTimer == nullptr) {
        m_placeTimer = new QTimer(this);
        m_placeTimer->setSingleShot(true);
        connect(m_placeTimer, &QTimer::timeout, this, &KXQtApplicationWindow::keepPlace_slot);
    }
    m_placeTimer->start(delay(PlaceKeepingDelayMs));
}

void KXQtApplicationWindow::stopPlaceKeeping() {
    if (m_placeTimer == nullptr) {
        return;
    }
    m_placeTimer->stop();
    ReadingPlaceKeeper::settle();
}

void KXQtApplicationWindow::keepPlace_slot() {
    if (m_left || SkipStateSave == 1) {
        return;
    }
    // While the book is still read, or a count is asked for after a change
    // of the layout, the page number is not known yet: the place is kept
    // once the count has found it. The count itself shows counted pages,
    // and a page key turns them as at rest: the place is the page shown,
    // once the count has found it and carried out the keys pressed.
    const bool unknown = KXDevicePageCount::isCounting()
                             ? OpenEbookType != 0 || calpageKeyFlag != 0 || m_currentPage < 1 ||
                                   m_currentPage > pageStartTable().size()
                             : BookDecodingFlag == 1 || CalpageBusy == 1 || TimerNeedFresh != 0 ||
                                   ZoomMenuExitFlag != 0;
    if (unknown) {
        m_placeTimer->start(delay(PlaceKeepingDelayMs));
        return;
    }
    // Beneath another screen the storage may be someone else's (a computer
    // on the cable); a card changed since the opening holds another
    // database. The close of the book saves what leaving keeps.
    if (SystemCurStatusFlag != ReadingWindowStatus ||
        BoardControl::state(DeviceControl::SdDetect, 0) != PviStateAtOpen) {
        return;
    }
    if (OpenEbookType != 0 && m_placeFileId <= 0) {
        // A book the shelves never listed has no row yet: its page makes
        // it, once (the keeper writes by the row's id).
        const std::string path = KXFile(FileNameCodec::toBytes(OpenBookPath)).path();
        BooksDB &db = BooksDB::instance();
        m_placeFileId = db.fileIdOf(path);
        if (m_placeFileId <= 0 && m_currentPage > 0 && db.writePageNumber(path, m_currentPage)) {
            m_placeFileId = db.fileIdOf(path);
        }
    }
    ReadingPlace place;
    const bool taken = OpenEbookType == 0 ? placeKeepingTextPlace(*this, place)
                                          : placeKeepingPageViewPlace(*this, m_placeFileId, place);
    if (!taken) {
        return;
    }
    const std::string directory = DataBase::databaseDirName();
    place.booksDatabase = KXFile(directory + "/" + BooksDB::BooksFileName).physicalFilePath();
    place.stateDatabase = KXFile(directory + "/" + BooksDB::StateFileName).physicalFilePath();
    if (place.samePlace(m_keptPlace)) {
        return;
    }
    m_keptPlace = place;
    ReadingPlaceKeeper::keep(place);
}
