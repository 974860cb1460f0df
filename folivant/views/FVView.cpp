/*
 * Sorts pointer events between the text view, the hooks of derived views and page turning by tap.
 * A press the text view leaves alone is remembered with its position; a drag away from it becomes
 * a selection, while a release close to it stores a runnable that turns the page when run.
 * Colours, margins and styles are read from the shared option objects on each call, so the view
 * keeps no copies that could go stale.
 */
#include "FVView.h"

#include <cstdlib>

#include "FVIndicatorStyle.h"
#include "FVTextStyle.h"
#include "KXApplication.h"
#include "KXOptionCategory.h"
#include "KXPaintContext.h"
#include "KXPlatformOptionNames.h"
#include "KXTextElement.h"
#include "KXTextElementArea.h"
#include "KXTextSelectionModel.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"
#include "ReadingViewOptions.h"

void FVView::TapScroller::run() {
    myView.tapScroll(myY);
}

FVView::FVView(KXPaintContext &context) : KXTextView(context) {}

FVView::~FVView() = default;

KXBooleanOption &FVView::selectionOption() {
    static KXBooleanOption *option =
        new KXBooleanOption(KXOptionCategory::Ui, "Options", "IsSelectionEnabled", true);
    return *option;
}

KXBooleanOption &FVView::fingerTapDetectableOption() {
    static KXBooleanOption *option =
        new KXBooleanOption(KXOptionCategory::None, KXPlatformOptionNames::GroupName,
                            KXPlatformOptionNames::FingerTapDetectable, false);
    return *option;
}

bool FVView::isNearPress(int x, int y) const {
    return std::abs(x - myPressX) <= TapTolerance && std::abs(y - myPressY) <= TapTolerance;
}

bool FVView::onPointerPress(int x, int y) {
    // A new press drops a tap still waiting to run, so the earlier tap cannot turn the page
    // through this pointer any more.
    myPendingTapScroller = KXSharedPtr<KXRunnable>();
    myPressPending = false;
    myPressX = x;
    myPressY = y;
    if (KXTextView::onPointerPress(x, y)) {
        return true;
    }
    // Reached only when the text view declined the press; otherwise the flag stays false and the
    // release cannot count as a tap. The hook's result does not change this.
    myPressPending = true;
    onUnhandledPointerPress(x, y);
    return true;
}

bool FVView::onPointerDrag(int x, int y) {
    // Leaving the tolerance ends the tap for good, even if the pointer comes back. With a press at
    // (100, 100), a drag to (105, 95) is still near, while (106, 100) hands the press point, not
    // the current one, to the selection.
    if (myPressPending && !isNearPress(x, y)) {
        myPressPending = false;
        extendSelection(myPressX, myPressY);
    }
    if (KXTextView::onPointerDrag(x, y)) {
        return true;
    }
    return onUnhandledPointerDrag(x, y);
}

bool FVView::onPointerRelease(int x, int y) {
    // Read before the text view handles the release, so the test below sees the selection as it
    // stood when the pointer was lifted.
    const bool selectionEmpty = selectionModel().isEmpty();
    myPendingTapScroller = KXSharedPtr<KXRunnable>();
    if (KXTextView::onPointerRelease(x, y) || onUnhandledPointerRelease(x, y)) {
        return true;
    }
    const bool tap = myPressPending && isNearPress(x, y);
    myPressPending = tap;
    const ReadingViewOptions &options = ReadingViewOptions::instance();
    if (!selectionEmpty || !tap || !options.tapScrollingOption.value()) {
        return false;
    }
    // With both options on, a plain release turns no page; onPointerTap scrolls without making
    // these checks.
    if (fingerTapDetectableOption().value() && options.fingerOnlyOption.value()) {
        return false;
    }
    // The scroller is only stored here, not run. It holds a reference to this view, so it must not
    // be run after the view is gone.
    myPendingTapScroller = KXSharedPtr<KXRunnable>(new TapScroller(*this, y));
    return true;
}

bool FVView::onPointerMove(int x, int y) {
    return KXTextView::onPointerMove(x, y) || onUnhandledPointerMove(x, y);
}

bool FVView::onPointerTap(int, int y) {
    tapScroll(y);
    return true;
}

void FVView::tapScroll(int y) {
    KXApplication *application = KXApplication::Instance();
    if (application == nullptr) {
        return;
    }
    // Doubling y avoids rounding half the height: at height 801, y = 400 gives 800 < 801 and goes
    // back, while y = 401 goes forward.
    application->doActionById(2 * y < context().height() ? "tapScrollBackward"
                                                         : "tapScrollForward");
}

KXColor FVView::backgroundColor() const {
    return ReadingViewOptions::instance().backgroundColorOption.value();
}

KXSharedPtr<KXTextPositionIndicatorInfo> FVView::indicatorInfo() const {
    return FVIndicatorStyle::sharedInstance();
}

int FVView::leftMargin() const {
    return ReadingViewOptions::instance().leftMarginOption.value();
}

int FVView::rightMargin() const {
    return ReadingViewOptions::instance().rightMarginOption.value();
}

int FVView::topMargin() const {
    return ReadingViewOptions::instance().topMarginOption.value();
}

int FVView::bottomMargin() const {
    return ReadingViewOptions::instance().bottomMarginOption.value();
}

KXSharedPtr<KXTextStyle> FVView::baseStyle() const {
    return FVTextStyle::sharedInstance();
}

KXColor FVView::color(const std::string &style) const {
    return ReadingViewOptions::instance().colorOption(style).value();
}

bool FVView::isSelectionEnabled() const {
    return selectionOption().value();
}

int FVView::selectionValue() const {
    return isSelectionEnabled() ? 200 : 0;
}

bool FVView::onUnhandledPointerPress(int, int) {
    return false;
}

bool FVView::onUnhandledPointerRelease(int, int) {
    return false;
}

bool FVView::onUnhandledPointerMove(int, int) {
    return false;
}

bool FVView::onUnhandledPointerDrag(int, int) {
    return false;
}

std::string FVView::wordInArea(const KXTextElementArea &elementArea) const {
    std::string result;
    if (elementArea.Kind != KXTextElement::WORD_ELEMENT || area.startCursor.isNull()) {
        return result;
    }
    // Moves a copy, so the view's own start cursor stays where the page begins.
    KXTextCursor cursor = area.startCursor;
    cursor.moveToParagraph(elementArea.ParagraphIndex);
    cursor.setPosition(elementArea.ElementIndex, 0);
    const KXTextElement *element = cursor.element();
    // The cast below relies on the element found at the cursor, so its kind is checked as well as
    // the area's.
    if (element == nullptr || element->kind() != KXTextElement::WORD_ELEMENT) {
        return result;
    }
    const auto &word = static_cast<const KXTextWord &>(*element);
    KXUcs4String chars;
    // Decoded to whole characters first, so that trimming cannot cut through a multi-byte UTF-8
    // sequence.
    utf8ToUcs4Vector(chars, word.data(), word.size(), word.length());
    std::size_t first = 0;
    while (first < chars.size() && !isLetterChar(chars[first])) {
        ++first;
    }
    if (first == chars.size()) {
        return result;
    }
    // Only the ends are trimmed: "(don't)," has 8 characters, first stops at 1 and end at 6, which
    // leaves "don't" with its apostrophe. The letter at first guarantees a result that is not
    // empty.
    std::size_t end = chars.size();
    while (end > first && !isLetterChar(chars[end - 1])) {
        --end;
    }
    ucs4VectorToUtf8(result, KXUcs4String(chars.begin() + first, chars.begin() + end));
    return result;
}
