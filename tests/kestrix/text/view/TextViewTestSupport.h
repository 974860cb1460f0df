/*
 * Runs the text view over a generated book while plain fields stand in for the device around it. A
 * ViewFixture brings up the hooks, the device state, the book, a paint surface and the view; a
 * test adds paragraphs, hands over the model with open(), then turns pages or paints. The
 * installed hooks lead back to the fields of DeviceState, so a test steers the view by assigning
 * them and reads counters afterwards. Hooks and framework folder are shared by the whole process,
 * so destructors put the earlier values back.
 */
#ifndef TEXTVIEWTESTSUPPORT_H
#define TEXTVIEWTESTSUPPORT_H

#include <string>
#include <vector>

#include "../area/KXTextAreaTestSupport.h"
#include "DeviceRoot.h"
#include "KXApplicationHooks.h"
#include "KXLibrary.h"
#include "KXTextPositionIndicatorInfo.h"
#include "KXTextView.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "ReadingPosition.h"

// Indicator settings a test sets; by default the device's strip.
class TestIndicatorInfo : public KXTextPositionIndicatorInfo {
public:
    int type() const override { return kind; }
    bool isTouchSensitive() const override { return touchSensitive; }
    bool showsPositionText() const override { return positionText; }
    bool showsTime() const override { return time; }
    KXColor color() const override { return KXColor(127, 127, 127); }
    int height() const override { return stripHeight; }
    int offset() const override { return stripOffset; }
    int fontSize() const override { return 14; }

    int kind = Strip;
    bool touchSensitive = true;
    bool positionText = true;
    bool time = true;
    // Height and offset together take 19 pixels from the text: 800 - 36 - 19 = 745, which holds 29
    // lines of 25 instead of 30.
    int stripHeight = 16;
    int stripOffset = 3;
};

// A text view as the reading application makes one, with margins, indicator
// settings and the selection switch in the test's hands.
class TestTextView : public KXTextView {
public:
    explicit TestTextView(KXPaintContext &context)
        : KXTextView(context), style(new TestTextStyle()) {}

    const std::string &caption() const override { return myCaption; }
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }
    KXSharedPtr<KXTextPositionIndicatorInfo> indicatorInfo() const override { return indicator; }
    // Follows the selection switch, so a test that turns selection off also gets a delay of 0.
    int doubleClickDelay() const override { return selectionEnabled ? 200 : 0; }
    int leftMargin() const override { return left; }
    int rightMargin() const override { return right; }
    int topMargin() const override { return top; }
    int bottomMargin() const override { return bottom; }
    KXSharedPtr<KXTextStyle> baseStyle() const override { return style; }
    KXColor color(const std::string &) const override { return KXColor(); }
    bool isSelectionEnabled() const override { return selectionEnabled; }

    // The view's shared pointer owns the new settings; the reference is for changing them, for
    // example kind to ScrollBar. A second call replaces the settings, so don't keep an earlier
    // reference across it.
    TestIndicatorInfo &withStrip() {
        auto *info = new TestIndicatorInfo();
        indicator = KXSharedPtr<KXTextPositionIndicatorInfo>(info);
        return *info;
    }

    KXSharedPtr<KXTextStyle> style;
    KXSharedPtr<KXTextPositionIndicatorInfo> indicator;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool selectionEnabled = true;

private:
    std::string myCaption = "text";
};

// The device's state as the reading window, the page count and the frame
// keep it, installed into the engine's hooks for one test and taken out
// again afterwards.
class DeviceState {
public:
    DeviceState()
        : mySavedView(KXTextViewHooks::installed()),
          mySavedApplication(KXApplicationHooks::installed()),
          mySavedMode(KXViewHooks::installed().applicationMode) {
        // The lambdas below capture nothing and find their state through this static pointer, so
        // only one DeviceState may live at a time.
        ourState = this;
        KXTextViewHooks &hooks = KXTextViewHooks::installed();
        // Starts from default hooks, so nothing an earlier test installed shows through; the
        // initializer list has already copied the old ones.
        hooks = KXTextViewHooks();
        hooks.pageStartCount = [] { return static_cast<int>(ourState->pageStarts.size()); };
        // The index counts from 0 while device pages count from 1: page 1 starts at pageStarts[0].
        // An index outside the table throws.
        hooks.pageStartAt = [](int index) { return ourState->pageStarts.at(index); };
        // The hooks hold addresses of fields, so a later assignment in a test is seen at once and
        // the engine can write back, as when it resets pageNumberStale to 0. The object must
        // therefore stay where it was built.
        hooks.bookPageCount = &pageCount;
        hooks.pageTableState = &tableState;
        hooks.pageNumberStale = &pageNumberStale;
        hooks.pageCountPending = &pageCountPending;
        hooks.requestPageCount = [] { ++ourState->pageCountRequests; };
        // A null pointer, not a page number, tells the engine that no reading window is open.
        hooks.currentPage = [] {
            return ourState->readingWindowOpen ? &ourState->currentPage : nullptr;
        };
        hooks.refreshRequest = &refreshRequest;
        hooks.repaintReadingWindow = [] { ++ourState->windowRepaints; };
        hooks.isCurrentPageBookmarked = [] { return ourState->bookmarked; };
        hooks.bookInfoDisplay = &bookInfoDisplay;
        hooks.indicatorDetailsHidden = &detailsHidden;
        hooks.bookInformation = [](KXTextViewHooks::BookInformation &information) {
            if (!ourState->hasPlugin) {
                return false;
            }
            information.lines = ourState->bookLines;
            return true;
        };
        hooks.bookTextView = [] { return ourState->bookView; };
        hooks.showBookTextView = [] { ++ourState->bookViewShown; };
        hooks.usbConnected = &usbConnected;
        hooks.batteryIconPath = [] { return std::string(":/image/battery6.png"); };
        hooks.currentTime = [](int &hour, int &minute) {
            hour = ourState->hour;
            minute = ourState->minute;
        };
        KXApplicationHooks &application = KXApplicationHooks::installed();
        application = KXApplicationHooks();
        application.menuLevel = &menuLevel;
        application.showMenuLevel = [](int level) { ourState->shownMenuLevels.push_back(level); };
        // Just this member of KXViewHooks is replaced, hence the destructor restores it alone.
        KXViewHooks::installed().applicationMode = [] { return ourState->mode; };
    }
    ~DeviceState() {
        KXTextViewHooks::installed() = mySavedView;
        KXApplicationHooks::installed() = mySavedApplication;
        KXViewHooks::installed().applicationMode = mySavedMode;
        // Cleared last, once the lambdas that dereference it are out of the hooks.
        ourState = nullptr;
    }

    std::vector<ReadingPosition> pageStarts;
    int pageCount = 0;
    // At 0 the strip shows "..." for the page; at 1 or 2, with menuLevel 0, it shows a text such
    // as "1/3".
    int tableState = 0;
    unsigned char pageNumberStale = 0;
    int pageCountPending = 0;
    int pageCountRequests = 0;
    bool readingWindowOpen = true;
    int currentPage = 1;
    unsigned char refreshRequest = 0;
    int windowRepaints = 0;
    bool bookmarked = false;
    unsigned char bookInfoDisplay = 0;
    unsigned char detailsHidden = 0;
    bool hasPlugin = false;
    std::vector<std::string> bookLines;
    KXTextView *bookView = nullptr;
    int bookViewShown = 0;
    int usbConnected = 0;
    // Both defaults have one digit, so the expected "09:05" also checks the padding.
    int hour = 9;
    int minute = 5;
    int menuLevel = 0;
    std::vector<int> shownMenuLevels;
    // Mode 1 has a header band of 36 pixels above the text, mode 4 one of 64.
    int mode = 1;

private:
    static inline DeviceState *ourState = nullptr;
    KXTextViewHooks mySavedView;
    KXApplicationHooks mySavedApplication;
    int (*mySavedMode)();
};

// A book of numbered paragraphs on the 600 x 800 surface of fixed widths: a
// character is 10 pixels, a space 5, a line 20 + 5 high, so a page without
// margins and strip holds (800 - 36) / 25 = 30 lines.
class ViewFixture {
public:
    explicit ViewFixture(int width = 600, int height = 800, const std::string &language = "en")
        : book(language), context(width, height), view(context) {}

    // count paragraphs of words words each: "pN" then "wN.1" ...
    void paragraphs(int count, int words) {
        // paragraphs(2, 3) adds "p0 w0.1 w0.2" and "p1 w1.1 w1.2". Numbering restarts at 0 with
        // each call, and a words value below 2 leaves just "pN".
        for (int p = 0; p < count; ++p) {
            std::string text = "p" + std::to_string(p);
            for (int w = 1; w < words; ++w) {
                text += " w" + std::to_string(p) + "." + std::to_string(w);
            }
            book.paragraph(text);
        }
    }
    void open() { view.setModel(book.model.bookTextModel()); }

    // Every page start from the current page to the text's end.
    std::vector<ReadingPosition> pageForward() {
        std::vector<ReadingPosition> starts;
        view.prepareArea();
        // The bound only keeps a view that never settles from hanging the test.
        for (int guard = 0; guard < 10000; ++guard) {
            starts.push_back(view.startPosition());
            const ReadingPosition before = view.startPosition();
            view.turnPage(true, KXTextAreaController::ScrollWholePage, 0);
            view.prepareArea();
            // A turn that leaves the start unchanged means the last page, whose start is already
            // recorded. The view stays on that page, so callers wanting another must jump.
            if (view.startPosition() == before) {
                break;
            }
        }
        return starts;
    }

    // Members are built in this order and destroyed in reverse: the view comes last because it
    // refers to the context, and it goes while book and device hooks still exist.
    AreaHooksScope hooks;
    DeviceState device;
    AreaBook book;
    FixedWidthPaintContext context;
    TestTextView view;
};

// The staged framework folder for one test: words are runs of letters by
// its Unicode table.
class StagedFramework {
public:
    StagedFramework() : mySaved(KXLibrary::FrameworkDirectory) {
        KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
    }
    ~StagedFramework() { KXLibrary::FrameworkDirectory = mySaved; }

private:
    std::string mySaved;
};

// Text form for comparisons, so a failed check prints readable positions: paragraph 7, word 4,
// character 0 gives "7,4,0".
inline std::string describe(const ReadingPosition &position) {
    return std::to_string(position.paragraph) + "," + std::to_string(position.word) + "," +
           std::to_string(position.character);
}

// Lays the view's page out and says where it starts.
inline std::string preparedStart(KXTextView &view) {
    view.prepareArea();
    return describe(view.startPosition());
}

#endif // TEXTVIEWTESTSUPPORT_H
