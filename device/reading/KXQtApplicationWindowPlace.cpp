// Keeping the place of the engine book read while it is read: a crash, a
// flat battery or a reset then costs no page, where the state saved on
// leaving the book would be all there is.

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
#include "Folivant.h"
#include "KXFile.h"
#include "KXQtApplicationWindow.h"
#include "KXTextStyleRegistry.h"
#include "MainWindow.h"
#include "ReadingPlaceKeeper.h"
#include "ReadingViewOptions.h"
#include "ScreenStatus.h"

namespace {

// How long the reader stays on a page before its place is written: a run
// of quick turns writes once, after the last.
constexpr int PlaceKeepingDelayMs = 2000;

// The menu levels at which a page is read: none, the bottom bar, the
// dictionary panel, the notes' links.
bool placeKeepingLevel(int level) {
    return level == 0 || level == 2 || level == 18 || level == 25 || level == 26;
}

} // namespace

void KXQtApplicationWindow::armPlaceKeeping() {
    if (OpenEbookType != 0 || m_left || SkipStateSave == 1) {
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
    auto *folivant = dynamic_cast<Folivant *>(m_application);
    if (OpenEbookType != 0 || m_left || SkipStateSave == 1 || folivant == nullptr) {
        return;
    }
    // While the pages are counted (or a count is asked for, after a
    // change of the layout) the page number is not known yet: the place is
    // kept once the count has put the view back.
    if (BookDecodingFlag == 1 || CalpageBusy == 1 || TimerNeedFresh != 0 || ZoomMenuExitFlag != 0) {
        m_placeTimer->start(delay(PlaceKeepingDelayMs));
        return;
    }
    // In the reading menu the layout may be changing under the page number;
    // closing the menu is a key, which asks again.
    if (!placeKeepingLevel(DecodeMenuLevel)) {
        return;
    }
    // Beneath another screen the storage may be someone else's (a computer
    // on the cable); a card changed since the opening holds another
    // database. The close of the book saves what leaving keeps.
    if (SystemCurStatusFlag != ReadingWindowStatus ||
        BoardControl::state(DeviceControl::SdDetect, 0) != PviStateAtOpen) {
        return;
    }
    const KXSharedPtr<BookRecord> book = folivant->currentBook();
    BookTextView &view = folivant->bookTextView();
    if (book.isNull() || book->id() <= 0 || view.area.startCursor.isNull()) {
        return;
    }
    ReadingPlace place;
    const std::string directory = DataBase::databaseDirName();
    place.booksDatabase = KXFile(directory + "/" + BooksDB::BooksFileName).physicalFilePath();
    place.stateDatabase = KXFile(directory + "/" + BooksDB::StateFileName).physicalFilePath();
    place.bookId = book->id();
    place.page = m_currentPage;
    place.position = view.startPosition();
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
    if (place.page > 1 && place.position == ReadingPosition(0, 0, 0)) {
        return;
    }
    if (place.samePlace(m_keptPlace)) {
        return;
    }
    m_keptPlace = place;
    ReadingPlaceKeeper::keep(place);
}
