// Painting of the text area: the page's lines are placed into element areas
// first (the map every hit test reads), then the selection, tree lines,
// words and images are drawn from that map.

#include <algorithm>
#include <string>

#include "KXImageData.h"
#include "KXLinkFocus.h"
#include "KXPaintContext.h"
#include "KXTextArea.h"
#include "KXTextAreaHooks.h"
#include "KXTextElement.h"
#include "KXTextImageElement.h"
#include "KXTextParagraphCursor.h"
#include "KXTextSelectionModel.h"
#include "KXTextStyle.h"
#include "KXTextStyleMetrics.h"
#include "KXTextTreeNodeInfo.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"
#include "KXViewHooks.h"

namespace {

// The colour name of the text of internal hyperlinks; only those get the
// device's focus box.
const std::string InternalLinkColor = "internal";

// Without a text style the font size counts as 0, so the metrics can be built before any style is
// in force.
KXTextStyleMetrics metricsFor(const KXTextArea::Style &style, const KXTextArea &area) {
    const int fontSize = style.textStyle().isNull() ? 0 : style.textStyle()->fontSize();
    return KXTextStyleMetrics(fontSize, fontSize / 2, area.width, area.height);
}

using Position = KXTextSelectionModel::BoundElement;
using Range = KXTextSelectionModel::Range;

// Positions of the selection compared by paragraph and element only.
int compare(int paragraphA, int elementA, int paragraphB, int elementB) {
    // The paragraph decides first and the element only breaks a tie. Characters play no part, so
    // two bounds inside one word compare as equal.
    if (paragraphA != paragraphB) {
        return paragraphA < paragraphB ? -1 : 1;
    }
    if (elementA != elementB) {
        return elementA < elementB ? -1 : 1;
    }
    return 0;
}

// Both ends are included: a word the selection only starts or ends in counts as selected here, and
// characterX later finds where inside it the rectangle stops.
bool rangeContains(const Range &range, int paragraph, int element) {
    return compare(range.from.paragraphIndex, range.from.elementIndex, paragraph, element) <= 0 &&
           compare(paragraph, element, range.to.paragraphIndex, range.to.elementIndex) <= 0;
}

// Both ends are left out. A true answer means the selection goes on past the cursor's element on
// both sides, which is what allows a rectangle to reach the page edge or the gap below a line.
bool rangeStrictlyContains(const Range &range, const KXTextCursor &cursor) {
    const int paragraph = cursor.paragraphIndex();
    const int element = cursor.elementIndex();
    return compare(range.from.paragraphIndex, range.from.elementIndex, paragraph, element) < 0 &&
           compare(paragraph, element, range.to.paragraphIndex, range.to.elementIndex) < 0;
}

const KXTextElement *elementOf(const KXTextParagraphCursor &paragraph, int index) {
    // A line that ends its paragraph has an end index equal to the element count, so an index past
    // the last element is an ordinary question and gets null.
    if (index < 0 || index >= paragraph.elementCount()) {
        return nullptr;
    }
    return paragraph.element(index);
}

} // namespace

void KXTextArea::raiseDecodeExitFlag() {
    // The flag belongs to whoever installed the hook and may be absent, so it is tested before it
    // is written.
    unsigned char *flag = KXViewHooks::installed().decodeExitFlag;
    if (flag != nullptr) {
        *flag = 1;
    }
}

// Runs in two passes over the same lines. The first fills elementAreas for the whole page, the
// selection model is then updated or cleared, and the second pass draws from the finished map.
// Both passes must add up top in the same way, or words and their selection rectangles would part.
void KXTextArea::paint() {
    elementAreas.clear();
    treeNodeAreas.clear();
    // The runs are emptied but the outer vector keeps its size, so the levels met on earlier pages
    // need not be allocated again.
    for (std::vector<KXTextElementArea> &run : reversedRuns) {
        run.clear();
    }

    const KXSharedPtr<KXTextStyle> baseStyle = properties.baseStyle();
    // The maps are already empty here: without a base style nothing is drawn and no area of the
    // former page stays behind.
    if (baseStyle.isNull()) {
        return;
    }
    // labels[i] and labels[i + 1] bound the areas of line i, the second one excluded. Lines with 3
    // and 2 areas give 0, 3, 5; a line that adds none repeats the number before it.
    std::vector<int> labels;
    labels.reserve(lineInfos.size() + 1);
    labels.push_back(0);
    Style style(*this, baseStyle);

    int top = 0;
    for (const KXSharedPtr<KXTextLineInfo> &line : lineInfos) {
        prepareTextLine(style, *line, top);
        top += line->height + line->descent + line->vSpaceAfter;
        labels.push_back(static_cast<int>(elementAreas.size()));
    }

    // This stands between the passes because drawTextLine reads the ranges, while the areas of the
    // whole page are listed only after the first pass.
    if (hasSelectionModel()) {
        if (properties.isSelectionEnabled()) {
            selectionModelPtr->update();
        } else {
            selectionModelPtr->clear();
        }
    }

    top = 0;
    for (std::size_t i = 0; i < lineInfos.size(); ++i) {
        const KXTextLineInfo &line = *lineInfos[i];
        drawTextLine(style, line, top, labels[i], labels[i + 1]);
        top += line.height + line.descent + line.vSpaceAfter;
    }
}

// A picture wider than the page is made as wide as the line's room: fitted
// to the whole area, it would run past the right margin by the indent.
int KXTextArea::imageRoom(const KXTextLineInfo &line) const {
    if (line.startStyle.isNull()) {
        return width;
    }
    // An area 600 wide with indents of 40 and 20 leaves 540. Layout, placing and drawing all ask
    // this method, so a picture is measured and drawn against the same limit.
    return std::max(0, width - line.rightIndent - line.leftIndent);
}

// Walks the elements from realStart to end and repeats the measuring of layOutLine, now with
// alignment and justification added, to give each word and picture its rectangle. It keeps to the
// paragraph's own direction; reversed runs and whole lines are turned about only after their
// positions are known.
void KXTextArea::prepareTextLine(Style &style, const KXTextLineInfo &line, int top) {
    const KXTextParagraphCursor *paragraph = line.realStart.paragraphCursor().get();
    if (paragraph == nullptr) {
        return;
    }
    // The baseline of a line reaching below the area is pulled up to the area's height.
    // drawTextLine takes the same minimum for the tree lines, so the two stay level.
    const int baseline = std::min(top + line.height, height);
    // The line's saved style and level are set after the paragraph is entered, because a line from
    // the middle of a paragraph must start with what was in force at its first element.
    style.enterParagraph(*paragraph);
    style.changeTextStyle(line.startStyle, line.startBidiLevel);
    if (style.textStyle().isNull()) {
        return;
    }
    // Remembers where this line's areas begin, so that mirrorLine leaves the lines before it
    // alone.
    const std::size_t firstArea = elementAreas.size();

    const int endIndex = line.end.elementIndex();
    // The last line of a paragraph is neither stretched by justification nor able to end inside a
    // word.
    const bool endOfParagraph =
        line.end.paragraphCursor().get() != paragraph || endIndex >= paragraph->elementCount();
    int x = line.leftIndent;
    int spaceCount = line.spaceCounter;
    int fullCorrection = 0;
    bool wordOccurred = false;

    const KXTextStyleMetrics metrics = metricsFor(style, *this);
    // Left and right are the paragraph's own sides.
    const bool rtl = paragraph->baseBidiLevel() == 1;
    // line.width already includes the left indent. With an area of 600, a right indent of 20 and a
    // line width of 500, the rest is 80, and centring moves the line by 40.
    const int rest = width - line.rightIndent - line.width;
    style.setImageRoom(imageRoom(line));
    switch (style.textStyle()->alignment()) {
    // x grows from the side the paragraph starts on. For a right-to-left paragraph the left is the
    // far side, so left alignment is the one that takes the whole rest.
    case ALIGN_LEFT:
        if (rtl) {
            x += rest;
        }
        break;
    case ALIGN_RIGHT:
        if (!rtl) {
            x += rest;
        }
        break;
    case ALIGN_CENTER:
        x += rest / 2;
        break;
    case ALIGN_JUSTIFY: {
        const KXTextElement *atEnd = elementOf(*paragraph, endIndex);
        // A line followed by the end-of-paragraph element is a last line too, although its end
        // index is still inside the paragraph; it keeps its natural spaces.
        if (!endOfParagraph &&
            (atEnd == nullptr || atEnd->kind() != KXTextElement::AFTER_PARAGRAPH_ELEMENT)) {
            fullCorrection = rest;
        }
        break;
    }
    default:
        break;
    }

    const int paragraphIndex = paragraph->index();
    // Only the first element can be entered in its middle, when the former line broke a word. The
    // index goes back to 0 after each element.
    int charIndex = line.realStart.charIndex();
    for (int index = line.realStart.elementIndex(); index != endIndex; ++index) {
        // The loop stops only on meeting endIndex exactly, so an end the walk never meets would
        // carry it past the last element. The areas already listed for the line stay.
        if (index < 0 || index >= paragraph->elementCount()) {
            raiseDecodeExitFlag();
            // The pending runs belong to this broken line; they must not
            // turn up in the next one.
            for (std::vector<KXTextElementArea> &run : reversedRuns) {
                run.clear();
            }
            return;
        }
        const KXTextElement &element = *paragraph->element(index);
        // The width is taken before the element is applied, the order layOutLine uses, so that
        // both find the same width.
        const int elementWidth = style.elementWidth(element, charIndex, metrics);
        style.applyElement(element);
        switch (element.kind()) {
        case KXTextElement::WORD_ELEMENT:
        case KXTextElement::IMAGE_ELEMENT: {
            const int elementHeight = style.elementHeight(element, metrics);
            const int descent = style.elementDescent(element);
            const int length = element.kind() == KXTextElement::WORD_ELEMENT
                                   ? static_cast<const KXTextWord &>(element).length() - charIndex
                                   : 0;
            // XEnd is the last pixel inside the area: a word 30 wide at x = 40 covers 40 to 69 and
            // the next element starts at 70. A picture has a length of 0, as it has no characters.
            addElementArea(style, KXTextElementArea(
                                      x, x + elementWidth - 1, baseline - elementHeight + 1,
                                      baseline + descent, paragraphIndex, index, charIndex, length,
                                      false, style.textStyle(), element.kind(), style.bidiLevel));
            wordOccurred = true;
            break;
        }
        case KXTextElement::HSPACE_ELEMENT:
        case KXTextElement::NB_HSPACE_ELEMENT:
            // The same rule as in layOutLine: only the first space after a word takes room.
            // Dividing what is left by the spaces left spreads the remainder without losing a
            // pixel: 10 over three spaces gives 3, 3 and 4. A trailing space that was taken off
            // the counter finds spaceCount at 0 and adds nothing.
            if (wordOccurred && spaceCount > 0) {
                const int correction = fullCorrection / spaceCount;
                x += drawingContext().spaceWidth() + correction;
                fullCorrection -= correction;
                --spaceCount;
                wordOccurred = false;
            }
            break;
        case KXTextElement::END_REVERSED_SEQUENCE_ELEMENT:
            // applyElement has run already, so bidiLevel is read as the level outside the run that
            // closes. The flush empties the list one level deeper than the level it is given.
            flushRevertedElements(style, style.bidiLevel);
            break;
        default:
            break;
        }
        x += elementWidth;
        charIndex = 0;
    }

    const KXTextElement *atEnd = endOfParagraph ? nullptr : elementOf(*paragraph, endIndex);
    if (atEnd != nullptr && atEnd->kind() == KXTextElement::WORD_ELEMENT) {
        // The line ends inside this word: its first part, with a hyphen
        // unless it already ends in one.
        const auto &word = static_cast<const KXTextWord &>(*atEnd);
        // A word longer than a line can both begin and end the same line. With a start at
        // character 20 and an end at 45, the area holds 25 characters from 20 on.
        const int start =
            line.realStart.elementIndex() == endIndex ? line.realStart.charIndex() : 0;
        const int count = std::min<int>(line.end.charIndex(), word.length()) - start;
        // A line that ends before a word, not in it, has an end character of 0 and gets no area
        // for that word.
        if (count > 0) {
            const bool hyphen = !hyphenBefore(word, start + count);
            const int wordWidth = style.wordWidth(word, start, count, hyphen);
            const int elementHeight = style.elementHeight(word, metrics);
            const int descent = style.elementDescent(word);
            addElementArea(style,
                           KXTextElementArea(x, x + wordWidth - 1, baseline - elementHeight + 1,
                                             baseline + descent, paragraphIndex, endIndex, start,
                                             count, hyphen, style.textStyle(),
                                             KXTextElement::WORD_ELEMENT, word.bidiLevel()));
        }
    }

    // Runs still open at the end of the line are closed from the deepest outwards, since each
    // flush moves its areas into the list one level further out. Stopping short would leave areas
    // waiting for the next line.
    for (int level = style.bidiLevel; level > style.baseBidiLevel(); --level) {
        flushRevertedElements(style, static_cast<unsigned char>(level - 1));
    }
    // This comes after the flushes because mirrorLine only sees what has reached elementAreas.
    if (runsAgainstPage(*paragraph)) {
        mirrorLine(firstArea);
    }
}

void KXTextArea::mirrorLine(std::size_t firstArea) {
    // The mirrored context draws a word or a picture a pixel short of its
    // mirror image (its anchor is the surface's width - x - its width - 1):
    // on a right-to-left page the axis moves by that pixel, so that a line
    // turned back to the left lands where a left-to-right page puts it.
    const int axis = isRightToLeft() ? width - 2 : width - 1;
    // Listed again from the left, as every line's areas are.
    const auto first = elementAreas.begin() + static_cast<std::ptrdiff_t>(firstArea);
    std::reverse(first, elementAreas.end());
    for (auto it = first; it != elementAreas.end(); ++it) {
        // XStart is kept aside because it is overwritten before XEnd needs it. On a left-to-right
        // page 600 wide the axis is 599, and an area from 40 to 69 moves to 530 to 559.
        const int xStart = it->XStart;
        it->XStart = axis - it->XEnd;
        it->XEnd = axis - xStart;
    }
}

// An area at the base level is final and goes straight to the map. A deeper one waits in the list
// of its level, since its mirrored position depends on where the whole run ends.
void KXTextArea::addElementArea(const Style &style, const KXTextElementArea &area) {
    const int level = style.bidiLevel - style.baseBidiLevel();
    if (level <= 0) {
        elementAreas.push_back(area);
        return;
    }
    if (reversedRuns.size() < static_cast<std::size_t>(level)) {
        // The list grows to the deepest level met; levels skipped on the way get empty runs, which
        // the flush passes over.
        reversedRuns.resize(static_cast<std::size_t>(level));
    }
    reversedRuns[static_cast<std::size_t>(level - 1)].push_back(area);
}

// The level given is the one the text returns to. The run one level deeper is turned about and
// handed outwards.
void KXTextArea::flushRevertedElements(const Style &style, unsigned char level) {
    const int k = level - style.baseBidiLevel();
    if (k < 0 || static_cast<std::size_t>(k) >= reversedRuns.size() ||
        reversedRuns[static_cast<std::size_t>(k)].empty()) {
        return;
    }
    std::vector<KXTextElementArea> run;
    // The swap leaves the slot empty, ready for another run of the same level on this line.
    run.swap(reversedRuns[static_cast<std::size_t>(k)]);
    // Mirrored inside the span the run took, in reverse order.
    const int sum = run.front().XStart + run.back().XEnd;
    // A nested run goes into the run around it and is mirrored once more when that one closes, so
    // text two levels deep reads in the base direction again.
    std::vector<KXTextElementArea> &target =
        k == 0 ? elementAreas : reversedRuns[static_cast<std::size_t>(k - 1)];
    // Areas 100 to 129 and 140 to 159 have the sum 259: the second becomes 100 to 119 and the
    // first 130 to 159. The span and the gap of 10 pixels are kept, and the list still runs from
    // left to right.
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        KXTextElementArea area = *it;
        const int xStart = area.XStart;
        area.XStart = sum - area.XEnd;
        area.XEnd = sum - xStart;
        target.push_back(area);
    }
}

// Draws one line from its areas, from included and to excluded. The selection goes first, then the
// tree lines, then words and pictures, so that the text stays readable on the selection colour.
void KXTextArea::drawTextLine(Style &style, const KXTextLineInfo &line, int top, int from, int to) {
    const KXTextParagraphCursor *paragraph = line.realStart.paragraphCursor().get();
    if (paragraph == nullptr) {
        return;
    }
    KXPaintContext &dc = drawingContext();

    if (hasSelectionModel() && !selectionModelPtr->isEmpty() && from != to &&
        !selectionModelPtr->ranges().empty()) {
        const std::vector<Range> &ranges = selectionModelPtr->ranges();
        const int rectTop = top + 1;
        int rectBottom = top + line.height + line.descent;
        // The gap below the line is coloured only when a range runs on past the line's end;
        // otherwise the rectangle stops under the text.
        for (const Range &range : ranges) {
            if (rangeStrictlyContains(range, line.end)) {
                rectBottom += line.vSpaceAfter;
                break;
            }
        }
        const bool rtl = isRightToLeft();
        // An empty span is written as left at the far right and right at 0, so the first area's
        // min and max replace both.
        int left = width - 1;
        int right = 0;
        const Range *current = nullptr;
        for (int i = from; i < to; ++i) {
            const KXTextElementArea &a = elementAreas[static_cast<std::size_t>(i)];
            const Range *found = nullptr;
            for (const Range &range : ranges) {
                if (rangeContains(range, a.ParagraphIndex, a.ElementIndex)) {
                    found = &range;
                    break;
                }
            }
            // Where the word runs in the page's direction the range's beginning lies on its XStart
            // side; in a word running the other way, the range's end does. The bounds below are
            // chosen by this.
            const bool same = ((a.BidiLevel & 1) != 0) == rtl;
            const bool isWord = a.Kind == KXTextElement::WORD_ELEMENT;
            // Still in the same range, or still outside any: the rectangle only grows, up to the
            // selection's bound if that lies inside this word.
            if (found == current) {
                if (current != nullptr) {
                    int x = a.XEnd;
                    const Position &end = same ? current->to : current->from;
                    if (isWord && end.paragraphIndex == a.ParagraphIndex &&
                        end.elementIndex == a.ElementIndex) {
                        x = characterX(style, *paragraph, a, static_cast<int>(end.charIndex), same);
                    }
                    right = std::max(right, x);
                }
                continue;
            }
            // The range has changed, so the rectangle of the former one is finished here and the
            // span starts empty again.
            if (current != nullptr) {
                drawSelectionRectangle(left, rectTop, right, rectBottom);
                left = width - 1;
                right = 0;
            }
            current = found;
            if (current == nullptr) {
                continue;
            }
            // A selection that began before this line colours it from the page edge, indent
            // included. That is done only where the line's start runs in the page's direction.
            if (i == from && ((line.startBidiLevel & 1) != 0) == rtl &&
                rangeStrictlyContains(*current, line.start)) {
                left = 0;
            }
            int x1 = a.XStart - 1;
            int x2 = a.XEnd;
            const Position &startBound = same ? current->from : current->to;
            const Position &endBound = same ? current->to : current->from;
            // A word holding a bound is cut at the character. A picture has no inner positions and
            // is taken whole.
            if (isWord) {
                if (endBound.paragraphIndex == a.ParagraphIndex &&
                    endBound.elementIndex == a.ElementIndex) {
                    x2 = characterX(style, *paragraph, a, static_cast<int>(endBound.charIndex),
                                    same);
                }
                if (startBound.paragraphIndex == a.ParagraphIndex &&
                    startBound.elementIndex == a.ElementIndex) {
                    x1 = characterX(style, *paragraph, a, static_cast<int>(startBound.charIndex),
                                    same);
                }
            }
            left = std::min(left, x1);
            right = std::max(right, x2);
        }
        // The loop draws a rectangle only when the range changes, so the one still open at the
        // last area is drawn here.
        if (current != nullptr) {
            // The colour reaches the right edge only if the selection continues in a later
            // paragraph; one ending in this paragraph stops at its last selected area.
            if (paragraph->index() < current->to.paragraphIndex &&
                rangeStrictlyContains(*current, line.end)) {
                right = width - 1;
            }
            drawSelectionRectangle(left, rectTop, right, rectBottom);
        }
    }

    const int baseline = std::min(top + line.height, height);
    if (!line.nodeInfo.isNull()) {
        drawTreeLines(*line.nodeInfo, 0, baseline, line.height, line.descent + line.vSpaceAfter);
    }

    // The word the line ends inside has the end's element index; it is not
    // always the last area listed: a run turned about, or a line turned to
    // its paragraph's side, lists it earlier.
    const int endIndex = line.end.elementIndex();
    for (int i = from; i != to; ++i) {
        const KXTextElementArea &a = elementAreas[static_cast<std::size_t>(i)];
        const KXTextElement *element = elementOf(*paragraph, a.ElementIndex);
        if (element == nullptr) {
            continue;
        }
        const int kind = element->kind();
        if (kind != KXTextElement::WORD_ELEMENT && kind != KXTextElement::IMAGE_ELEMENT) {
            continue;
        }
        // Each area carries its own style and level, so words can be drawn in the order listed
        // even after runs or lines were turned about.
        style.changeTextStyle(a.Style, a.BidiLevel);
        if (style.textStyle().isNull()) {
            continue;
        }
        const int x = a.XStart;
        // YEnd was stored as baseline plus descent, so taking the descent off gives the baseline
        // back, and the vertical shift raises the text from there. With YEnd 130, descent 6 and
        // shift 4, y is 120.
        const int y = a.YEnd - style.elementDescent(*element) - style.textStyle()->verticalShift();
        if (a.ElementIndex == endIndex) {
            if (kind != KXTextElement::WORD_ELEMENT) {
                continue;
            }
            const int first =
                line.start.elementIndex() == a.ElementIndex ? line.start.charIndex() : 0;
            const int count = line.end.charIndex() - first;
            dc.setColor(properties.color(style.textStyle()->colorName()));
            drawWord(style, x, y, static_cast<const KXTextWord &>(*element), first, count,
                     a.AddHyphenationSign);
        } else if (kind == KXTextElement::WORD_ELEMENT) {
            // A count of -1 means the rest of the word: a line that starts inside a broken word
            // draws everything from that character on.
            drawWord(style, x, y, static_cast<const KXTextWord &>(*element), a.StartCharIndex, -1,
                     false);
        } else {
            const KXSharedPtr<KXImageData> &image =
                static_cast<const KXTextImageElement *>(element)->imageData();
            // A picture without data draws nothing, but its area stays in the map and its room on
            // the line stays empty.
            if (!image.isNull()) {
                dc.drawScaledImage(x + hOffset, y + vOffset, *image, imageRoom(line), height,
                                   KXPaintContext::SCALE_KEEP_SIZE);
            }
        }
    }
}

void KXTextArea::drawSelectionRectangle(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    right = std::min(right, width - 1);
    // This also drops the empty span of drawTextLine, whose left is at the far right and whose
    // right is 0.
    if (left >= right) {
        return;
    }
    KXPaintContext &dc = drawingContext();
    dc.setFillColor(properties.color(KXTextStyle::SelectionBackgroundColor));
    // Areas and spans are kept in the text area's own coordinates; the offsets are added only when
    // something is drawn.
    dc.fillRectangle(left + hOffset, top + vOffset, right + hOffset, bottom + vOffset);
}

// Finds the x of a character position by measuring the part of the word before it. It leaves the
// area's style in force, so a caller that goes on drawing must set its own style again.
int KXTextArea::characterX(Style &style, const KXTextParagraphCursor &paragraph,
                           const KXTextElementArea &area, int charIndex, bool fromStart) {
    style.changeTextStyle(area.Style, area.BidiLevel);
    const int n = charIndex - area.StartCharIndex;
    // For an area starting at character 5 with 6 characters, position 8 measures 3 of them.
    // Position 20 is past the part on this line, so all 6 are measured, with the hyphen if the
    // area has one. A position at or before the start gives a width of 0.
    const int count = std::min(n, area.Length);
    const bool hyphen = area.Length <= n && area.AddHyphenationSign;
    int w = 0;
    const KXTextElement *element = elementOf(paragraph, area.ElementIndex);
    if (count >= 1 && element != nullptr && element->kind() == KXTextElement::WORD_ELEMENT) {
        const auto &word = static_cast<const KXTextWord &>(*element);
        if (area.StartCharIndex >= 0 && area.StartCharIndex + count <= word.length()) {
            w = style.wordWidth(word, area.StartCharIndex, count, hyphen);
        }
    }
    // Measured from the left edge or back from the right one, depending on the side the word
    // starts on.
    return fromStart ? area.XStart + w : area.XEnd - w;
}

void KXTextArea::drawTreeLines(const KXTextTreeNodeInfo &node, int x, int baseline, int height,
                               int below) {
    KXPaintContext &dc = drawingContext();
    dc.setColor(properties.color(KXTextStyle::TreeLinesColor));
    // u is a third of the text height, rounded up: a height of 22 gives 8. A column is 4 * u wide,
    // here 32, and layOutLine indents by one column for each flag and one more for the node, using
    // the same formula.
    const int u = (dc.stringHeight() + 2) / 3;
    int X = x + hOffset;
    const int Y = baseline + vOffset;
    const int top = Y - height + 1;
    // The strokes run on through the descent and the space below the line, so they join those of
    // the next line.
    const int bottom = Y + below;
    const std::vector<bool> &stack = node.verticalLinesStack;
    const int d = static_cast<int>(stack.size());

    // The last flag is the leftmost column, flag 0 the one next to the node.
    for (int i = d - 1; i >= 0; --i) {
        if (stack[static_cast<std::size_t>(i)]) {
            dc.drawLine(X + 2 * u, bottom, X + 2 * u, top);
        }
        X += 4 * u;
    }

    // Later lines of a node get no box. An open node with children still carries its stroke down
    // through them, so that the line from the box is not interrupted.
    if (!node.isFirstLine) {
        if (!node.isLeaf && node.isOpen) {
            dc.drawLine(X + 2 * u, bottom, X + 2 * u, top);
        }
        return;
    }
    // No full stroke was drawn in the column beside the node, so a short one comes from the top
    // and turns at the node's middle.
    if (d > 0 && !stack[0]) {
        dc.drawLine(X - 2 * u, Y - u, X - 2 * u, top);
    }
    if (node.isLeaf) {
        if (d > 0) {
            dc.drawLine(X - 2 * u, Y - u, X + 3 * u, Y - u);
        }
        return;
    }

    // t is the gap between the sign and its box, at least 2 pixels: u = 8 gives 3, while u = 4
    // would give 1 and is raised to 2.
    const int t = 2 * u / 5 > 1 ? 2 * u / 5 : 2;
    if (d > 0) {
        dc.drawLine(X - 2 * u, Y - u, X + u, Y - u);
    }
    dc.drawLine(X + u, Y - 2 * u, X + u, Y);
    dc.drawLine(X + 3 * u, Y - 2 * u, X + 3 * u, Y);
    dc.drawLine(X + u, Y, X + 3 * u, Y);
    dc.drawLine(X + u, Y - 2 * u, X + 3 * u, Y - 2 * u);
    // The horizontal bar is in every box. A closed node gets the vertical bar as well, which makes
    // a plus; an open one gets a stroke from the box down to its children.
    dc.drawLine(X + u + t, Y - u, X + 3 * u - t, Y - u);
    if (node.isOpen) {
        dc.drawLine(X + 2 * u, bottom, X + 2 * u, Y);
    } else {
        dc.drawLine(X + 2 * u, Y - t, X + 2 * u, Y - 2 * u + t);
    }

    // The two edges are put in order after realX, whichever way it turns them. The offsets are
    // taken off again because this map, like elementAreas, is in the area's own coordinates.
    const int a = realX(X);
    const int b = realX(X + 4 * u);
    treeNodeAreas.emplace_back(std::min(a, b) - hOffset, std::max(a, b) - hOffset, top - vOffset,
                               Y - vOffset, node.paragraphIndex);
}

void KXTextArea::drawWord(Style &style, int x, int y, const KXTextWord &word, int first, int count,
                          bool addHyphenationSign) {
    const bool rtl = (word.bidiLevel() & 1) != 0;
    // The whole word needs no byte offsets. No hyphen is added on this path.
    if (first == 0 && count == -1) {
        drawString(style, x, y, word.data(), word.size(), word.marks(), 0, rtl);
        return;
    }
    // Character positions past the word would make byte offsets past its
    // text.
    first = std::max(0, std::min<int>(first, word.length()));
    const int last = count < 0 ? word.length() : std::min<int>(first + count, word.length());
    // Positions count characters while the text is UTF-8 bytes: in "été", first 1 and count 1 give
    // bytes 2 to 3, as the first letter takes two.
    const int s = static_cast<int>(utf8CharsToBytes(word.data(), static_cast<std::size_t>(first)));
    const int e =
        count < 0 ? word.size()
                  : static_cast<int>(utf8CharsToBytes(word.data(), static_cast<std::size_t>(last)));
    // Keeps the end between the start and the word's size, so the length passed on is never
    // negative.
    const int end = std::min<int>(std::max(e, s), word.size());
    if (addHyphenationSign) {
        // The hyphen is added to a copy, because the word's own text is shared by every line it
        // appears on.
        std::string text(word.data() + s, static_cast<std::size_t>(end - s));
        text += '-';
        // The byte offset s goes along as the shift, since marks are counted from the start of the
        // word and not from the piece drawn.
        drawString(style, x, y, text.data(), static_cast<int>(text.size()), word.marks(), s, rtl);
    } else {
        drawString(style, x, y, word.data() + s, end - s, word.marks(), s, rtl);
    }
}

// Draws a piece of a word at its baseline. Without marks it goes out in one call, with the focus
// box under it if there is one; with marks it is cut into plain and highlighted pieces laid side
// by side.
void KXTextArea::drawString(Style &style, int x, int y, const char *text, int length,
                            const KXTextMark *marks, int shift, bool rtl) {
    KXPaintContext &dc = drawingContext();
    int X = x + hOffset;
    const int Y = y + vOffset;
    const std::string &colorName =
        style.textStyle().isNull() ? KXTextStyle::RegularTextColor : style.textStyle()->colorName();
    const KXColor textColor = properties.color(colorName);
    dc.setColor(textColor);

    if (marks == nullptr) {
        KXLinkFocus *focus = KXTextAreaHooks::linkFocusNow();
        if (focus != nullptr &&
            (focus->mode == KXLinkFocus::SHOW_BOX || focus->mode == KXLinkFocus::ERASE_BOX) &&
            colorName == InternalLinkColor) {
            // The device's box reaches by the byte count, not the width: its
            // focus points were placed by the same rule.
            if (X + length - 21 <= focus->x && focus->x <= X + length + 19 && Y - 36 <= focus->y &&
                focus->y <= Y + 4) {
                // With X = 100, Y = 200 and a length of 5, a focus point from 84 to 124 across and
                // 164 to 204 down counts as on this word. Erasing paints white once and then drops
                // the mode, so later words leave the box alone. The text is drawn after the box
                // and stays on top.
                if (focus->mode == KXLinkFocus::SHOW_BOX) {
                    dc.setFillColor(KXColor(128, 128, 128));
                } else {
                    dc.setFillColor(KXColor(255, 255, 255));
                    focus->mode = KXLinkFocus::NO_FOCUS;
                }
                dc.fillRectangle(X + length - 1, Y - 16,
                                 X + length + dc.stringWidth(text, length, rtl), Y + 6);
            }
        }
        dc.drawString(X, Y, text, length, rtl);
        return;
    }

    // Text running against the page has its first bytes at the far end, so its pieces are placed
    // from there backwards: X starts past the whole width and is moved before each piece is drawn
    // instead of after it.
    const bool opposite = rtl != isRightToLeft();
    if (opposite) {
        X += dc.stringWidth(text, length, rtl);
    }
    auto drawPiece = [&](int from, int to, bool marked) {
        const int w = dc.stringWidth(text + from, to - from, rtl);
        if (opposite) {
            X -= w;
        }
        if (marked) {
            dc.setColor(properties.color(KXTextStyle::HighlightedTextColor));
            dc.setFillColor(properties.color(KXTextStyle::SelectionBackgroundColor));
            dc.fillRectangle(X, Y - dc.stringHeight() + 6, X + w, Y + 6);
        }
        dc.drawString(X, Y, text + from, to - from, rtl);
        if (!opposite) {
            X += w;
        }
        if (marked) {
            // Back to the word's own colour, as a plain piece sets none itself.
            dc.setColor(textColor);
        }
    };

    // pos is the first byte not yet drawn. It never goes back, so no byte is drawn twice even
    // where marks overlap.
    int pos = 0;
    for (const KXTextMark *mark = marks; mark != nullptr && pos < length; mark = mark->next) {
        // Widened so that a mark reaching far past the word cannot overflow.
        long long ms = static_cast<long long>(mark->start) - shift;
        long long ml = mark->length;
        // A mark that began in an earlier piece or under the former mark loses that part. With a
        // shift of 4, a mark at 2 of length 5 starts at -2 and is cut to 3 bytes from 0.
        if (ms < pos) {
            ml -= pos - ms;
            ms = pos;
        }
        // The mark lies wholly before pos, so nothing of it is left to draw.
        if (ml <= 0) {
            continue;
        }
        if (pos < ms) {
            drawPiece(pos, static_cast<int>(std::min<long long>(ms, length)), false);
        }
        if (ms < length) {
            drawPiece(static_cast<int>(ms), static_cast<int>(std::min<long long>(ms + ml, length)),
                      true);
        }
        // One past the length is enough to end the loop, and the cap keeps the value within an
        // int.
        pos = static_cast<int>(std::min<long long>(ms + ml, static_cast<long long>(length) + 1));
    }
    // The plain rest after the last mark, or the whole piece when no mark touches it.
    if (pos < length) {
        drawPiece(pos, length, false);
    }
}
