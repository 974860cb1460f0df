/*
 * Draws the strip under the text with its battery icon, clock, page number and progress bar, and
 * also the bookmark mark and the book's information box. draw() drives all of it: each text adds
 * to extraWidth, which pulls right() inwards, so the bar gets the room that is left and must come
 * after the texts. The page number lives in the reading window, is reached through the hooks and
 * may be corrected while its text is made. The size functions serve the view's scroll-bar moves
 * and count each paragraph as one.
 */
#include "KXTextViewPositionIndicator.h"

#include <algorithm>
#include <cstdint>

#include <QGuiApplication>
#include <QPixmap>

#include "EinkGlobals.h"
#include "KXApplicationHooks.h"
#include "KXDeviceScreen.h"
#include "KXImageData.h"
#include "KXMinuteClock.h"
#include "KXPaintContext.h"
#include "KXStringUtil.h"
#include "KXTextCursor.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursor.h"
#include "KXTextStyle.h"
#include "KXTextTreeParagraph.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"

// Made by the toolkit's resource compiler from data/images/indicator.qrc.
int qInitResources_indicator();

namespace {

const char *const UsbBatteryIcon = ":/image/battery6.png";
const char *const BookmarkIcon = ":/image/add-bookmark.png";

// The images of the strip are compiled into the engine; a static library
// needs its resources named once before the first look-up.
void initIndicatorImages() {
    // A local static runs its initialiser once, so the resources are registered a single time
    // however many icons are drawn.
    static const bool done = [] {
        qInitResources_indicator();
        return true;
    }();
    (void)done;
}

// The bytes of the character at the front of a UTF-8 text, never past its
// end; a stray byte counts as one character.
std::size_t frontCharLength(const char *text, std::size_t left) {
    // left must be at least 1, because the first byte is read unchecked. A lead byte of 0xE4 gives
    // 3, or 2 when only 2 bytes are left. The result is then never 0, so a loop that steps by it
    // always advances.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return std::min(length, left);
}

} // namespace

// The view is held by reference and must outlive the indicator. info is used without a check later
// on, so it must not be empty.
KXTextView::PositionIndicator::PositionIndicator(
    KXTextView &textView, const KXSharedPtr<KXTextPositionIndicatorInfo> &info)
    : textView(textView), info(info) {}

KXPaintContext &KXTextView::PositionIndicator::paintContext() const {
    return textView.area.drawingContext();
}

int KXTextView::PositionIndicator::left() const {
    return textView.area.hOffset;
}

// The edge is inclusive and moves left with the texts drawn: offset 10 and width 580 give 589, and
// an extraWidth of 45 brings it to 544.
int KXTextView::PositionIndicator::right() const {
    return textView.area.hOffset + textView.area.width - extraWidth - 1;
}

int KXTextView::PositionIndicator::bottom() const {
    return textView.context().height() - textView.bottomMargin() - 1;
}

// Both edges are inclusive, hence the + 1: a bottom of 789 and a height of 20 give 770, which
// makes twenty rows.
int KXTextView::PositionIndicator::top() const {
    return bottom() - info->height() + 1;
}

// right() still carries the extraWidth of the last draw, so the strip answers only as far as that
// draw left it.
bool KXTextView::PositionIndicator::isResponsibleFor(int x, int y) const {
    const int realX = textView.area.realX(x);
    return left() <= realX && realX <= right() && top() <= y && y <= bottom();
}

bool KXTextView::PositionIndicator::onPointerPress(int, int) {
    return true;
}

int KXTextView::PositionIndicator::sectionStartParagraph() const {
    return textView.sectionStartParagraph();
}

int KXTextView::PositionIndicator::sectionEndParagraph() const {
    return textView.sectionEndParagraph();
}

// The same unit as in the view's text size table, where entry i is i; the two must change
// together.
std::uint32_t KXTextView::PositionIndicator::sizeOfParagraph(int) const {
    return 1;
}

// Counts the paragraphs before index whose direct parent is open; those with a closed parent or
// none add nothing. For index 4, with paragraph 2 under a closed parent and the other three under
// open ones, the result is 3. A model that is not a tree, an empty tree and a page with neither
// cursor placed give a fixed 1.
std::uint32_t KXTextView::PositionIndicator::sizeOfTextBeforeParagraph(int index) const {
    const KXTextModel *model = textView.area.model.get();
    if (model == nullptr || model->kind() != KXTextModel::TREE_MODEL ||
        model->paragraphCount() == 0) {
        return 1;
    }
    if (textView.area.startCursor.isNull() && textView.area.endCursor.isNull()) {
        return 1;
    }
    // An index may equal the paragraph count, as a section's end can, so it is held to the last
    // paragraph.
    const int last = std::min(std::max(index, 0), model->paragraphCount() - 1);
    std::uint32_t size = 0;
    for (int j = 0; j < last; ++j) {
        const auto *paragraph = dynamic_cast<const KXTextTreeParagraph *>(model->paragraph(j));
        if (paragraph != nullptr && paragraph->parent() != nullptr &&
            paragraph->parent()->isOpen()) {
            size += sizeOfParagraph(j);
        }
    }
    return size;
}

std::uint32_t
KXTextView::PositionIndicator::sizeOfTextBeforeCursor(const KXTextCursor &cursor) const {
    if (cursor.isNull()) {
        return 0;
    }
    const int index = cursor.paragraphIndex();
    const std::uint32_t before = sizeOfTextBeforeParagraph(index);
    const int elements = cursor.paragraphCursor()->elementCount();
    if (elements == 0) {
        return before;
    }
    // The division drops fractions, so with a paragraph size of 1 the part stays 0 until the
    // cursor stands past the last element: element 7 of 10 gives 0, 10 of 10 gives 1. A paragraph
    // without elements has returned above, which keeps the divisor from being 0.
    const std::uint64_t part = static_cast<std::uint64_t>(std::max(0, cursor.elementIndex())) *
                               sizeOfParagraph(index) / static_cast<std::uint64_t>(elements);
    return before + static_cast<std::uint32_t>(part);
}

// The remainders keep every place to one digit: 7 and 5 give 07:05. Negative numbers would yield
// characters that are not digits, so timeText raises them to 0 first.
std::string KXTextView::PositionIndicator::formatTime(int hour, int minute) {
    std::string text;
    text += static_cast<char>('0' + hour / 10 % 10);
    text += static_cast<char>('0' + hour % 10);
    text += ':';
    text += static_cast<char>('0' + minute / 10 % 10);
    text += static_cast<char>('0' + minute % 10);
    return text;
}

std::string KXTextView::PositionIndicator::timeText() const {
    int hour = 0;
    int minute = 0;
    if (KXTextViewHooks::installed().currentTime != nullptr) {
        KXTextViewHooks::installed().currentTime(hour, minute);
    } else {
        KXMinuteClock::read(hour, minute);
    }
    return formatTime(std::max(0, hour), std::max(0, minute));
}

// Gives the page and the count, or three dots without a page table, without a reading window or at
// a menu level other than 0 and 2. This is more than a read: it may rewrite the window's page
// number, clear the stale flag and ask for a page count, so call it only when the strip is drawn.
std::string KXTextView::PositionIndicator::positionText() {
    const KXTextViewHooks &hooks = KXTextViewHooks::installed();
    const int *menuLevel = KXApplicationHooks::installed().menuLevel;
    const int level = menuLevel != nullptr ? *menuLevel : 0;
    const int state = KXTextViewHooks::tableState();
    int *currentPage = KXTextViewHooks::readingWindowPage();

    std::string text;
    // While the pages are counted the view stands on the page being counted,
    // not on the reader's: the number the count keeps is shown as it is.
    const bool counting = CalpageBusy == 1;
    if ((state == 1 || state == 2) && (level == 0 || level == 2) && currentPage != nullptr &&
        counting) {
        // Only the number shown is raised to 1; the window's own number is not touched while the
        // count runs.
        appendNumber(text, static_cast<std::uint32_t>(std::max(*currentPage, 1)));
        text += '/';
        appendNumber(text, static_cast<std::uint32_t>(KXTextViewHooks::pageCount()));
    } else if ((state == 1 || state == 2) && (level == 0 || level == 2) && currentPage != nullptr) {
        KXTextView *bookView = hooks.bookTextView != nullptr ? hooks.bookTextView() : nullptr;
        // The book text view decides the page even when the strip belongs to another view; the
        // strip's own view is used only when there is no book view.
        const ReadingPosition start = (bookView != nullptr ? *bookView : textView).startPosition();
        // The flag is cleared before the look-up, so a look-up that finds no page is not repeated
        // at every draw.
        if (hooks.pageNumberStale != nullptr && *hooks.pageNumberStale == 1) {
            *hooks.pageNumberStale = 0;
            // An empty ready table has no page to find; the number stays.
            const int page = devicePageOf(start);
            if (page > 0) {
                *currentPage = page;
            }
        }
        // The very beginning of the text is page 1, whatever number was kept or found.
        if (start == ReadingPosition(0, 0, 0)) {
            *currentPage = 1;
        }
        appendNumber(text, static_cast<std::uint32_t>(*currentPage));
        text += '/';
        appendNumber(text, static_cast<std::uint32_t>(KXTextViewHooks::pageCount()));
    } else {
        text = "...";
    }
    // The flag is not reset here, so the request is repeated at each call for as long as it stays
    // 1.
    if (hooks.pageCountPending != nullptr && *hooks.pageCountPending == 1 &&
        hooks.requestPageCount != nullptr) {
        hooks.requestPageCount();
    }
    return text;
}

// Must run before a text is measured as well as before it is drawn, since the widths depend on the
// font. Without a base style the family is empty, but the size still comes from info.
void KXTextView::PositionIndicator::setTextFont() {
    KXPaintContext &context = paintContext();
    const KXSharedPtr<KXTextStyle> style = textView.baseStyle();
    context.setFont(style.isNull() ? std::string() : style->fontFamily(), info->fontSize(), false,
                    false);
    context.setColor(textView.color(std::string()), KXPaintContext::SOLID_LINE);
}

void KXTextView::PositionIndicator::drawTimeText(const std::string &text) {
    setTextFont();
    KXPaintContext &context = paintContext();
    context.drawString(left() + KXDeviceScreen::ClockShift, bottom() - KXDeviceScreen::TextLift,
                       text.data(), static_cast<int>(text.size()), false);
    // Reserves the width of one zero per character plus 5: with zeros 8 wide, 12:34 takes 45.
    // Going by the number of characters keeps the bar's end still while the digits change.
    extraWidth += context.metricsStringWidth("0", 1, false) * static_cast<int>(text.size()) + 5;
}

// draw() calls this before drawTimeText, while extraWidth is still 0, so the text ends at the
// strip's full right edge.
void KXTextView::PositionIndicator::drawPositionText(const std::string &text) {
    setTextFont();
    KXPaintContext &context = paintContext();
    const int width = context.metricsStringWidth(text.data(), static_cast<int>(text.size()), false);
    context.drawString(right() - width, bottom() - KXDeviceScreen::TextLift, text.data(),
                       static_cast<int>(text.size()), false);
    extraWidth += context.metricsStringWidth("0", 1, false) * static_cast<int>(text.size()) + 5;
}

void KXTextView::PositionIndicator::drawIcon(int x, int y, const std::string &path) {
    // Pixmaps need the toolkit's GUI application; a missing image is left out.
    if (path.empty() || qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    // The strip's own icon paths point into these resources, so they must be registered before the
    // pixmap is loaded.
    initIndicatorImages();
    const QPixmap pixmap(QString::fromStdString(path));
    if (!pixmap.isNull()) {
        paintContext().drawPixmap(x, y, pixmap);
    }
}

void KXTextView::PositionIndicator::draw() {
    const KXTextViewHooks &hooks = KXTextViewHooks::installed();
    int *currentPage = KXTextViewHooks::readingWindowPage();
    if (currentPage == nullptr) {
        return;
    }
    // Works on a copy, because nextParagraph moves the cursor it is called on and the view's end
    // cursor must stay. When the page ends with a paragraph and there is no next one, the end of
    // the text is on the page.
    KXTextCursor end = textView.area.endCursor;
    const bool textEndShown = !end.isNull() && end.isEndOfParagraph() && !end.nextParagraph();
    // Starts again at 0 for each draw; a sum carried over would shorten the bar with every
    // repaint.
    extraWidth = 0;

    const bool detailsHidden =
        hooks.indicatorDetailsHidden != nullptr && *hooks.indicatorDetailsHidden != 0;
    if (!detailsHidden) {
        if (info->showsTime()) {
            const bool usb = hooks.usbConnected != nullptr && *hooks.usbConnected == 1;
            drawIcon(
                left() - KXDeviceScreen::BatteryIconShift, top(),
                usb ? std::string(UsbBatteryIcon)
                    : (hooks.batteryIconPath != nullptr ? hooks.batteryIconPath() : std::string()));
        }
        if (!KXViewHooks::isContentsMode() && info->showsPositionText()) {
            drawPositionText(positionText());
        }
        drawTimeText(timeText());
        // The texts may have used up the width. drawBar turns its inner width into an unsigned
        // number, so it needs a left edge below its right one.
        if (left() + KXDeviceScreen::BarLeftShift >= right() + KXDeviceScreen::BarRightShift) {
            return;
        }
        drawBar(textEndShown);
        if (hooks.bookInfoDisplay != nullptr && *hooks.bookInfoDisplay == 1) {
            drawBookInformation();
        }
    }

    const bool bookmarked =
        hooks.isCurrentPageBookmarked != nullptr && hooks.isCurrentPageBookmarked();
    if (bookmarked) {
        drawIcon(0, 0, BookmarkIcon);
    } else {
        // The mark sits in the corner of the screen, away from the strip, so a page without a
        // bookmark wipes that corner; otherwise the mark of an earlier page could stay.
        paintContext().clearRectangle(0, 0, KXDeviceScreen::BookmarkBoxRight,
                                      KXDeviceScreen::BookmarkBoxBottom);
    }
}

void KXTextView::PositionIndicator::drawBar(bool textEndShown) {
    KXPaintContext &context = paintContext();
    const int barBottom = bottom() - KXDeviceScreen::BarInset;
    const int barTop = top() + KXDeviceScreen::BarInset;
    const int barLeft = left() + KXDeviceScreen::BarLeftShift;
    const int barRight = right() + KXDeviceScreen::BarRightShift;

    // The width between the two frame lines: edges 100 and 301 give 200. Page 30 of 120 then fills
    // 50, a missing table or count gives a tenth, 20, and a page that shows the end of the text
    // fills all 200. The product is taken in 64 bits so that it cannot overflow.
    std::uint64_t fill = static_cast<std::uint32_t>(barRight - barLeft - 1);
    if (!textEndShown) {
        const int count = KXTextViewHooks::pageCount();
        const int *currentPage = KXTextViewHooks::readingWindowPage();
        if (KXTextViewHooks::tableState() != 0 && count > 0 && currentPage != nullptr) {
            // A page past the count never draws past the bar's end.
            const int page = std::max(0, std::min(*currentPage, count));
            fill = fill * static_cast<std::uint64_t>(page) / static_cast<std::uint64_t>(count);
        } else {
            fill /= 10;
        }
    }
    const int width = static_cast<int>(fill);
    context.setColor(textView.color(std::string()), KXPaintContext::SOLID_LINE);
    context.setFillColor(info->color(), KXPaintContext::SOLID_FILL);
    context.fillRectangle(barLeft + 1, barTop + 1, barLeft + width + 1, barBottom - 1);
    // The frame comes after the fill because a full bar reaches the right frame line, 100 + 200 +
    // 1 = 301 with the edges above, and the line has to end up on top.
    context.drawLine(barLeft, barTop, barRight, barTop);
    context.drawLine(barLeft, barBottom, barRight, barBottom);
    context.drawLine(barLeft, barBottom, barLeft, barTop);
    context.drawLine(barRight, barBottom, barRight, barTop);
}

void KXTextView::PositionIndicator::drawBookInformation() {
    const KXTextViewHooks &hooks = KXTextViewHooks::installed();
    KXTextViewHooks::BookInformation information;
    // Nothing is painted until the hook has answered true, so a book without information leaves
    // the page as it was.
    if (hooks.bookInformation == nullptr || !hooks.bookInformation(information)) {
        return;
    }
    KXPaintContext &context = paintContext();
    context.setFillColor(KXColor(255, 255, 255), KXPaintContext::SOLID_FILL);
    context.fillRectangle(KXDeviceScreen::InfoBoxLeft + 1, KXDeviceScreen::InfoBoxTop + 1,
                          KXDeviceScreen::InfoBoxRight - 1, KXDeviceScreen::InfoBoxBottom - 1);
    // No line colour is set for this frame; it uses the one drawBar set just before, so the order
    // of the two calls in draw() matters.
    context.drawLine(KXDeviceScreen::InfoBoxLeft, KXDeviceScreen::InfoBoxTop,
                     KXDeviceScreen::InfoBoxRight, KXDeviceScreen::InfoBoxTop);
    context.drawLine(KXDeviceScreen::InfoBoxLeft, KXDeviceScreen::InfoBoxBottom,
                     KXDeviceScreen::InfoBoxRight, KXDeviceScreen::InfoBoxBottom);
    context.drawLine(KXDeviceScreen::InfoBoxLeft, KXDeviceScreen::InfoBoxBottom,
                     KXDeviceScreen::InfoBoxLeft, KXDeviceScreen::InfoBoxTop);
    context.drawLine(KXDeviceScreen::InfoBoxRight, KXDeviceScreen::InfoBoxBottom,
                     KXDeviceScreen::InfoBoxRight, KXDeviceScreen::InfoBoxTop);
    if (!information.cover.isNull()) {
        context.drawScaledImage(KXDeviceScreen::InfoCoverX, KXDeviceScreen::InfoCoverBottom,
                                *information.cover, KXDeviceScreen::InfoCoverWidth,
                                KXDeviceScreen::InfoCoverHeight, KXPaintContext::SCALE_FIT_TO_BOX);
    }
    // lineY is the running baseline. drawInfoLine moves it on by one step or two, so each text
    // starts below whatever the one before it took up.
    lineY = KXDeviceScreen::InfoFirstBaseline;
    for (const std::string &line : information.lines) {
        drawInfoLine(KXDeviceScreen::InfoTextX, KXDeviceScreen::InfoTextWidth, lineY, line);
    }
}

// Draws the text on one line or two. What passes the cut width goes to the second line and is not
// cut again, however long it is. An empty text shows nothing but still takes up one line step, so
// the lines after it keep their places.
void KXTextView::PositionIndicator::drawInfoLine(int x, int boxWidth, int y,
                                                 const std::string &text) {
    KXPaintContext &context = paintContext();
    const KXSharedPtr<KXTextStyle> style = textView.baseStyle();
    // Without a base style the font that was set last stays in use, for the measuring as well as
    // the drawing.
    if (!style.isNull()) {
        context.setFont(style->fontFamily(), style->fontSize(), style->bold(), style->italic());
    }
    context.setColor(KXColor(0, 0, 0), KXPaintContext::SOLID_LINE);

    // Cut before the first character that passes the box's text width,
    // measured as the line is then drawn.
    std::size_t cut = text.size();
    int sum = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = frontCharLength(text.data() + at, text.size() - at);
        sum += context.stringWidth(text.data() + at, static_cast<int>(length), false);
        // A sum equal to the limit still fits: with a limit of 300 and characters 20 wide, 15 stay
        // and the sixteenth starts the second line. If even the first character is too wide, cut
        // is 0 and the whole text moves to the second line.
        if (sum > KXDeviceScreen::InfoCutWidth) {
            cut = at;
            break;
        }
        at += length;
    }

    // Both parts are measured again as whole strings, since the sum above was built from single
    // characters and stops at the cut.
    const auto drawPart = [&](const std::string &part, int baseline) {
        const int width = context.stringWidth(part.data(), static_cast<int>(part.size()), false);
        const int partX = width < boxWidth ? (boxWidth - width) >> 1 : x;
        context.drawString(partX, baseline, part.data(), static_cast<int>(part.size()), false);
    };
    drawPart(text.substr(0, cut), y);
    lineY += KXDeviceScreen::InfoLineStep;
    if (cut < text.size()) {
        // lineY has moved on since the caller passed it as y, so the rest lands one step below the
        // first part.
        drawPart(text.substr(cut), lineY);
        lineY += KXDeviceScreen::InfoLineStep;
    }
}
