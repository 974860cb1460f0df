/*
 * Turns points on the page into a selection and gives it out as text, an image and ranges of
 * elements. activate() puts both bounds at one point and extendTo() moves the second, while
 * selectWord() and extendToParagraph() set both from the elements. A bound holds the positions on
 * either side of its point, and range() takes the inner two. Text and ranges are gathered on
 * demand by walking paragraph cursors from the area's start cursor, behind two up-to-date flags
 * that have to be lowered when the bounds change.
 */
#include "KXTextSelectionModel.h"

#include <algorithm>

#include "KXDialogManager.h"
#include "KXImageData.h"
#include "KXTextArea.h"
#include "KXTextCursor.h"
#include "KXTextElement.h"
#include "KXTextImageElement.h"
#include "KXTextParagraphCursor.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"

namespace {

// Positions in page order; characters break ties.
bool isBeforePosition(const KXTextSelectionModel::BoundElement &a,
                      const KXTextSelectionModel::BoundElement &b) {
    if (a.paragraphIndex != b.paragraphIndex) {
        return a.paragraphIndex < b.paragraphIndex;
    }
    if (a.elementIndex != b.elementIndex) {
        return a.elementIndex < b.elementIndex;
    }
    return a.charIndex < b.charIndex;
}

// The subtraction is unsigned: codes 48 to 57, the ASCII digits, give 0 to 9, and a lower code
// wraps round to a huge value and fails.
bool isWordChar(KXUcs4Char ch) {
    return isLetterChar(ch) || ch - 48 < 10;
}

} // namespace

// A bound without a before lies ahead of the page's first element and sorts lowest; one without an
// after lies past the last and sorts highest. Two bounds off the same end are equal, so neither is
// less.
bool KXTextSelectionModel::Bound::operator<(const Bound &other) const {
    if (!other.before.exists) {
        return false;
    }
    if (!before.exists) {
        return true;
    }
    if (!after.exists) {
        return false;
    }
    if (!other.after.exists) {
        return true;
    }
    return isBeforePosition(before, other.before);
}

// i must be below chars.size(); end is one past the run. In "ab1, c" an i of 1 gives 0 to 3, while
// the comma at 3 is a run of its own, 3 to 4.
void KXTextSelectionModel::wordRun(const std::vector<std::uint32_t> &chars, std::uint32_t i,
                                   std::uint32_t &start, std::uint32_t &end) {
    start = i;
    end = i + 1;
    if (!isWordChar(chars[i])) {
        return;
    }
    while (start > 0 && isWordChar(chars[start - 1])) {
        --start;
    }
    while (end < chars.size() && isWordChar(chars[end])) {
        ++end;
    }
}

KXTextSelectionModel::KXTextSelectionModel(KXTextArea &area) : myArea(area) {}

KXTextSelectionModel::~KXTextSelectionModel() = default;

// Takes the after of the earlier bound and the before of the later one. With a point between
// elements 4 and 5, a selection that starts there begins at 5, and one that ends there stops at
// 4's end. Dragging backwards swaps the roles, not the bounds.
KXTextSelectionModel::Range KXTextSelectionModel::range() const {
    if (mySecondBound < myFirstBound) {
        return Range(mySecondBound.after, myFirstBound.before);
    }
    return Range(myFirstBound.after, mySecondBound.before);
}

bool KXTextSelectionModel::isEmpty() const {
    if (myIsEmpty) {
        return true;
    }
    const Range r = range();
    // With both bounds ahead of the page the end has no position; with both past it, the start has
    // none.
    return !r.from.exists || !r.to.exists || r.from == r.to;
}

const std::string &KXTextSelectionModel::text() {
    collectSelection();
    return myText;
}

KXSharedPtr<KXImageData> KXTextSelectionModel::image() {
    collectSelection();
    return myImage;
}

void KXTextSelectionModel::clearData() {
    myText.clear();
    myImage.reset();
}

// Empties what was gathered and marks it up to date, so text() and ranges() give nothing, without
// a walk, until the bounds change.
void KXTextSelectionModel::forgetCollected() {
    myCursors.clear();
    clearData();
    myTextIsUpToDate = true;
    myRanges.clear();
    myRangesAreUpToDate = true;
}

// The flag goes down before the copy, because copyToClipboard() gathers the text through
// collectSelection(), which returns at once while the flag is up. If the selection has become
// empty, nothing is copied and the clipboard keeps what it had.
void KXTextSelectionModel::boundsChanged() {
    myTextIsUpToDate = false;
    clearData();
    myRanges.clear();
    myRangesAreUpToDate = false;
    copyToClipboard(KXDialogManager::SelectionClipboard);
}

void KXTextSelectionModel::activate(int x, int y) {
    // Without a laid-out element there is nothing to tie a bound to, and the former selection
    // stays as it was.
    if (myArea.elementAreas.empty()) {
        return;
    }
    myIsActive = true;
    myIsEmpty = false;
    setBound(myFirstBound, x, y);
    mySecondBound = myFirstBound;
    forgetCollected();
}

// Moves the second bound to the point. The page-edge results take precedence over CHANGED, so a
// caller that gets BEFORE_PAGE or AFTER_PAGE can't tell from it whether the range changed.
int KXTextSelectionModel::extendTo(int x, int y) {
    if (!myIsActive || myArea.elementAreas.empty()) {
        return UNCHANGED;
    }
    const Range before = range();
    setBound(mySecondBound, x, y);
    const Range after = range();
    // Kept as given, before setBound() takes the offsets off its own copies, so that update()
    // applies the offsets in force when it runs.
    myStoredX = x;
    myStoredY = y;
    int result = UNCHANGED;
    // Ranges are compared, not points: a move that stays nearest the same character gathers no
    // text and leaves the clipboard alone.
    if (before.from != after.from || before.to != after.to) {
        boundsChanged();
        result = CHANGED;
    }
    if (!mySecondBound.before.exists) {
        return BEFORE_PAGE;
    }
    if (!mySecondBound.after.exists) {
        return AFTER_PAGE;
    }
    return result;
}

// Leaves both bounds where they are, and extendToParagraph() depends on that. Raising myUpdateDone
// cancels a pending update(), which would otherwise move the second bound.
void KXTextSelectionModel::clear() {
    myIsEmpty = true;
    myIsActive = false;
    forgetCollected();
    myUpdateDone = true;
}

// Measures the last point of extendTo() again, against the element areas of now. The ranges are
// not compared here: what was gathered is dropped even if the bound comes out the same.
void KXTextSelectionModel::update() {
    if (myUpdateDone) {
        return;
    }
    myUpdateDone = true;
    setBound(mySecondBound, myStoredX, myStoredY);
    boundsChanged();
}

// Returns null unless the element exists and is a word. The word belongs to the paragraph's
// element list, so the caller must keep cursor, which holds the paragraph, for as long as it uses
// the word.
const KXTextWord *KXTextSelectionModel::wordAt(int paragraphIndex, int elementIndex,
                                               KXTextCursor &cursor) const {
    cursor = myArea.startCursor;
    if (cursor.isNull()) {
        return nullptr;
    }
    cursor.moveToParagraph(paragraphIndex);
    const KXSharedPtr<KXTextParagraphCursor> &paragraph = cursor.paragraphCursor();
    // The index is checked as well, in case the move ended at another paragraph than the one asked
    // for.
    if (paragraph.isNull() || paragraph->index() != paragraphIndex || elementIndex < 0 ||
        elementIndex >= paragraph->elementCount()) {
        return nullptr;
    }
    const KXTextElement *element = paragraph->element(elementIndex);
    if (element->kind() != KXTextElement::WORD_ELEMENT) {
        return nullptr;
    }
    return static_cast<const KXTextWord *>(element);
}

// Odd levels run right to left, even ones left to right. In a left-to-right area levels 0 and 2
// give true and level 1 false.
bool KXTextSelectionModel::isMainDirection(unsigned char bidiLevel) const {
    return ((bidiLevel & 1) != 0) == myArea.isRightToLeft();
}

// Finds the first area that the point does not lie beyond, then sets the positions on both sides
// of the point. The areas have to be in page order for the search to stop at the right one.
void KXTextSelectionModel::setBound(Bound &bound, int x, int y) {
    const std::vector<KXTextElementArea> &areas = myArea.elementAreas;
    if (areas.empty()) {
        return;
    }
    x -= myArea.hOffset;
    y -= myArea.vOffset;
    std::size_t index = 0;
    while (index < areas.size()) {
        const KXTextElementArea &a = areas[index];
        // Stops at an area on a lower line, or at one on the point's line that ends to its right.
        // With areas at 0 to 40 and 50 to 90 on a line, an x of 45 stops at the second: before
        // becomes the first one's end, after the second one's start.
        if (a.YStart > y || (a.YEnd > y && a.XEnd > x)) {
            break;
        }
        ++index;
    }
    if (index == areas.size()) {
        const KXTextElementArea &last = areas.back();
        // Beyond the last area: before is that area's end, and the missing after marks the bound
        // as past the page.
        bound.before = BoundElement(true, last.ParagraphIndex, last.ElementIndex,
                                    static_cast<std::uint32_t>(last.StartCharIndex + last.Length));
        bound.after = BoundElement();
        return;
    }
    const KXTextElementArea &a = areas[index];
    const bool main = isMainDirection(a.BidiLevel);
    // The character at the edge that comes first on the line. For an area of 4 characters from 3
    // that is 3 in the main direction and 7 against it, where the text runs the other way. The
    // previous area's far edge is chosen below by the opposite rule.
    bound.after = BoundElement(
        true, a.ParagraphIndex, a.ElementIndex,
        static_cast<std::uint32_t>(main ? a.StartCharIndex : a.StartCharIndex + a.Length));
    if (a.contains(x, y)) {
        bound.before.exists = true;
        bound.before.paragraphIndex = a.ParagraphIndex;
        bound.before.elementIndex = a.ElementIndex;
        if (a.Kind == KXTextElement::WORD_ELEMENT) {
            // charIndex() takes off the horizontal offset itself, so it is put back here. Inside a
            // word both sides get the same character, and a drag within the word selects exactly
            // what lies between its two points.
            const std::uint32_t index = charIndex(a, x + myArea.hOffset);
            bound.before.charIndex = index;
            bound.after.charIndex = index;
        }
    } else if (index == 0) {
        // Ahead of the first area there is no element to stand on, and the missing before marks
        // the bound as before the page.
        bound.before = BoundElement();
    } else {
        const KXTextElementArea &p = areas[index - 1];
        bound.before = BoundElement(true, p.ParagraphIndex, p.ElementIndex,
                                    static_cast<std::uint32_t>(isMainDirection(p.BidiLevel)
                                                                   ? p.StartCharIndex + p.Length
                                                                   : p.StartCharIndex));
    }
}

// Gives the character boundary nearest to x, by measuring ever longer beginnings of the word until
// one reaches the point. The result counts characters from the word's start, not the area's.
std::uint32_t KXTextSelectionModel::charIndex(const KXTextElementArea &area, int x) const {
    KXTextCursor cursor;
    const KXTextWord *word = wordAt(area.ParagraphIndex, area.ElementIndex, cursor);
    if (word == nullptr || area.Style.isNull()) {
        // Without a word or a style nothing can be measured, so the area's first character stands
        // for the whole.
        return static_cast<std::uint32_t>(std::max(area.StartCharIndex, 0));
    }
    x -= myArea.hOffset;
    KXTextArea::Style style(myArea, area.Style);
    style.changeTextStyle(area.Style, area.BidiLevel);
    // Distance from the edge where reading starts: the left one in the main direction, the right
    // one against it. At 0 or below, the loop is skipped and the area's start is returned.
    const int d = isMainDirection(area.BidiLevel) ? x - area.XStart : area.XEnd - x;
    // Never past the word's characters, whatever the area claims.
    const int length = std::min(area.Length, word->length() - area.StartCharIndex);
    int n = 0;
    int previous = d;
    int current = d;
    if (length > 0 && d > 0) {
        do {
            previous = current;
            ++n;
            // With beginnings 8 and 16 wide and d at 13, current goes 5, then -3, and the loop
            // ends with n at 2 and previous at 5.
            current = d - style.wordWidth(*word, area.StartCharIndex, n, false);
        } while (current > 0 && n < length);
    }
    // Nearer the boundary before the last character measured.
    if (previous + current < 0 && n > 0) {
        --n;
    }
    return static_cast<std::uint32_t>(std::max(area.StartCharIndex + n, 0));
}

// Both sides of each bound are the same position, so range() gives exactly start to end, end
// excluded; start must be below end for the first bound to sort first. myIsActive is left alone.
void KXTextSelectionModel::selectRun(int paragraphIndex, int elementIndex, std::uint32_t start,
                                     std::uint32_t end) {
    myFirstBound.before = BoundElement(true, paragraphIndex, elementIndex, start);
    myFirstBound.after = myFirstBound.before;
    mySecondBound.before = BoundElement(true, paragraphIndex, elementIndex, end);
    mySecondBound.after = mySecondBound.before;
    myIsEmpty = false;
    myTextIsUpToDate = false;
    myRangesAreUpToDate = false;
}

bool KXTextSelectionModel::selectWord(int x, int y) {
    // The former selection goes even when nothing is hit and false is returned. It also lowers
    // myIsActive, so extendTo() does nothing until the next activate().
    clear();
    const KXTextElementArea *area = myArea.elementAreaAt(x, y, true);
    if (area == nullptr) {
        return false;
    }
    // An image keeps these values: 0 to 1 makes the two ends differ, or isEmpty() would take the
    // selection for an empty one.
    std::uint32_t start = 0;
    std::uint32_t end = 1;
    if (area->Kind == KXTextElement::WORD_ELEMENT) {
        KXTextCursor cursor;
        const KXTextWord *word = wordAt(area->ParagraphIndex, area->ElementIndex, cursor);
        if (word == nullptr || word->length() == 0) {
            return false;
        }
        KXUcs4String chars;
        // Decoded so that the run is counted in characters, as the bounds are, and not in bytes.
        utf8ToUcs4Vector(chars, word->data(), word->size(), word->length());
        const std::uint32_t count = static_cast<std::uint32_t>(chars.size());
        if (count == 0) {
            return false;
        }
        std::uint32_t i = std::min(charIndex(*area, x), count);
        // charIndex() gives a boundary, not a character: a hit on the far half of the last letter
        // of a 5-letter word gives 5, which is brought back to 4. The test for an empty word above
        // keeps this from wrapping below 0.
        if (i == count) {
            --i;
        }
        wordRun(chars, i, start, end);
    } else if (area->Kind != KXTextElement::IMAGE_ELEMENT) {
        return false;
    }
    selectRun(area->ParagraphIndex, area->ElementIndex, start, end);
    copyToClipboard(KXDialogManager::SelectionClipboard);
    return true;
}

// Sets just the element and character indexes. The paragraph indexes are those the bounds already
// had, so both must lie in the wanted paragraph beforehand, as selectWord() leaves them.
void KXTextSelectionModel::extendToParagraph() {
    clear();
    myFirstBound.before.elementIndex = 0;
    myFirstBound.before.charIndex = 0;
    myFirstBound.after = myFirstBound.before;

    // Stays 0 without a start cursor; the two bounds then meet at element 0.
    int elementCount = 0;
    KXTextCursor cursor = myArea.startCursor;
    if (!cursor.isNull()) {
        cursor.moveToParagraph(myFirstBound.before.paragraphIndex);
        cursor.toParagraphEnd();
        elementCount = cursor.elementIndex();
    }
    mySecondBound.before.elementIndex = elementCount;
    mySecondBound.before.charIndex = 0;
    mySecondBound.after = mySecondBound.before;

    myRangesAreUpToDate = false;
    myIsEmpty = false;
    myTextIsUpToDate = false;
    copyToClipboard(KXDialogManager::SelectionClipboard);
}

void KXTextSelectionModel::copyToClipboard(int clipboardType) {
    // Only a toolkit dialog manager has a clipboard; the headless one stands
    // for none.
    if (!KXDialogManager::isInitialised()) {
        return;
    }
    const KXDialogManager &manager = KXDialogManager::Instance();
    if (!manager.isClipboardSupported(clipboardType)) {
        return;
    }
    // Done after the checks above, so no text is gathered when there is no clipboard to take it.
    // Text wins over an image: the image is copied when the selection has no text at all.
    collectSelection();
    if (!myText.empty()) {
        manager.setClipboardText(myText, clipboardType);
    } else if (!myImage.isNull()) {
        manager.setClipboardImage(*myImage, clipboardType);
    }
}

// Walks the elements from one end of the range to the other and fills the text, the first image
// and the set of paragraph cursors. An empty selection returns with the flag as it was.
void KXTextSelectionModel::collectSelection() {
    if (myTextIsUpToDate || isEmpty()) {
        return;
    }
    const Range r = range();
    KXTextCursor start = myArea.startCursor;
    KXTextCursor end = myArea.startCursor;
    std::set<KXSharedPtr<KXTextParagraphCursor>> cursors;
    std::string text;
    KXSharedPtr<KXImageData> image;
    if (!start.isNull()) {
        start.moveToParagraph(r.from.paragraphIndex);
        start.setPosition(r.from.elementIndex, static_cast<std::int32_t>(r.from.charIndex));
        end.moveToParagraph(r.to.paragraphIndex);
        end.setPosition(r.to.elementIndex, static_cast<std::int32_t>(r.to.charIndex));
        cursors.insert(start.paragraphCursor());

        KXTextCursor walk = start;
        while (walk.isBefore(end)) {
            if (walk.isEndOfParagraph()) {
                if (!walk.nextParagraph()) {
                    break;
                }
                cursors.insert(walk.paragraphCursor());
                // Added on entering the next paragraph, so a selection that stops at a paragraph's
                // end has no trailing line break.
                text += '\n';
                continue;
            }
            const KXTextElement *element = walk.element();
            switch (element->kind()) {
            case KXTextElement::WORD_ELEMENT: {
                const auto *word = static_cast<const KXTextWord *>(element);
                std::int32_t from = walk.charIndex();
                std::int32_t to = word->length();
                // The range's last word is cut at its end. If the range starts in it too, both
                // ends are cut: characters 2 to 4 of "kestrel" give "st".
                if (walk.paragraphIndex() == end.paragraphIndex() &&
                    walk.elementIndex() == end.elementIndex()) {
                    const bool startIsHere = start.paragraphIndex() == end.paragraphIndex() &&
                                             start.elementIndex() == end.elementIndex();
                    from = startIsHere ? start.charIndex() : 0;
                    to = end.charIndex();
                }
                // Cursors keep their characters inside the word.
                to = std::min<std::int32_t>(to, word->length());
                // from is kept from passing to, because the byte length below is an unsigned
                // difference.
                from = std::min(std::max(from, 0), to);
                // Characters become byte offsets: three letters, one of them two bytes long in
                // UTF-8, give an offset of 4.
                const std::size_t b0 = utf8CharsToBytes(word->data(), from);
                const std::size_t b1 = utf8CharsToBytes(word->data(), to);
                text.append(word->data() + b0, std::min<std::size_t>(b1, word->size()) - b0);
                break;
            }
            case KXTextElement::IMAGE_ELEMENT:
                if (image.isNull()) {
                    image = static_cast<const KXTextImageElement *>(element)->imageData();
                }
                break;
            // One space however wide it is drawn. Fixed spaces and controls fall to the default
            // and add nothing.
            case KXTextElement::HSPACE_ELEMENT:
            case KXTextElement::NB_HSPACE_ELEMENT:
                text += ' ';
                break;
            default:
                break;
            }
            walk.nextElement();
        }
        // An image right at the end of the range belongs to the selection's
        // image, though not to its text.
        if (walk == end && image.isNull()) {
            const KXTextElement *element = end.element();
            if (element != nullptr && element->kind() == KXTextElement::IMAGE_ELEMENT) {
                image = static_cast<const KXTextImageElement *>(element)->imageData();
            }
        }
    }
    // Replaced at the end of the walk: until here the former set kept its cursors alive, so during
    // a drag the paragraphs common to both selections need not lose theirs.
    myCursors.swap(cursors);
    myText.swap(text);
    myImage = image;
    myTextIsUpToDate = true;
}

// Cuts the selection at the marks of reversed sequences when an end of it lies inside one;
// otherwise the whole range is one entry.
const std::vector<KXTextSelectionModel::Range> &KXTextSelectionModel::ranges() {
    if (myRangesAreUpToDate || isEmpty()) {
        return myRanges;
    }
    myRanges.clear();
    const Range r = range();
    KXTextCursor cursor = myArea.startCursor;
    int startLevel = 0;
    int endLevel = 0;
    int fromCount = 0;
    int toCount = 0;
    KXSharedPtr<KXTextParagraphCursor> fromParagraph;
    KXSharedPtr<KXTextParagraphCursor> toParagraph;
    if (!cursor.isNull()) {
        cursor.moveToParagraph(r.from.paragraphIndex);
        fromParagraph = cursor.paragraphCursor();
        fromCount = fromParagraph->elementCount();
        // Counts the reversed sequences open at the range's start: with marks at 2 and 8 and a
        // start at 5, the level is 1.
        for (int i = 0; i < std::min(r.from.elementIndex, fromCount); ++i) {
            const int kind = fromParagraph->element(i)->kind();
            if (kind == KXTextElement::START_REVERSED_SEQUENCE_ELEMENT) {
                ++startLevel;
            } else if (kind == KXTextElement::END_REVERSED_SEQUENCE_ELEMENT) {
                --startLevel;
            }
        }
        cursor.moveToParagraph(r.to.paragraphIndex);
        toParagraph = cursor.paragraphCursor();
        toCount = toParagraph->elementCount();
        // Counts those open at the range's end, from the back: with marks at 2 and 8 and an end at
        // 5, the closing mark at 8 gives 1.
        for (int i = toCount - 1; i >= std::max(r.to.elementIndex, 0); --i) {
            const int kind = toParagraph->element(i)->kind();
            if (kind == KXTextElement::START_REVERSED_SEQUENCE_ELEMENT) {
                --endLevel;
            } else if (kind == KXTextElement::END_REVERSED_SEQUENCE_ELEMENT) {
                ++endLevel;
            }
        }
    }

    auto isLevelChange = [](const KXTextParagraphCursor &paragraph, int i) {
        const int kind = paragraph.element(i)->kind();
        return kind == KXTextElement::START_REVERSED_SEQUENCE_ELEMENT ||
               kind == KXTextElement::END_REVERSED_SEQUENCE_ELEMENT;
    };

    if ((startLevel == 0 && endLevel == 0) || fromParagraph.isNull()) {
        myRanges.push_back(r);
    } else if (r.from.paragraphIndex == r.to.paragraphIndex) {
        // Each mark closes one range and opens the next. A range from 3 to 12 with marks at 5 and
        // 9 gives 3 to 5, 5 to 9 and 9 to 12.
        BoundElement from = r.from;
        const int last = std::min(r.to.elementIndex, fromCount);
        for (int i = std::max(r.from.elementIndex, 0); i < last; ++i) {
            if (isLevelChange(*fromParagraph, i)) {
                const BoundElement cut(true, r.from.paragraphIndex, i, 0);
                myRanges.emplace_back(from, cut);
                from = cut;
            }
        }
        myRanges.emplace_back(from, r.to);
    } else {
        // Cuts at marks until the sequences open at the start are closed; the rest of the
        // paragraph stays with the middle range. A start at 5 in a sequence closed at 8 gives 5 to
        // 8, and from moves to 8.
        BoundElement from = r.from;
        int level = startLevel;
        for (int i = std::max(r.from.elementIndex, 0); level > 0 && i < fromCount; ++i) {
            const int kind = fromParagraph->element(i)->kind();
            if (kind == KXTextElement::START_REVERSED_SEQUENCE_ELEMENT) {
                ++level;
            } else if (kind == KXTextElement::END_REVERSED_SEQUENCE_ELEMENT) {
                --level;
            } else {
                continue;
            }
            const BoundElement cut(true, r.from.paragraphIndex, i, 0);
            myRanges.emplace_back(from, cut);
            from = cut;
        }
        // The same from the other end, going back until the sequences open at the end are left
        // behind. These pieces are added last piece first.
        BoundElement to = r.to;
        level = endLevel;
        for (int i = std::min(r.to.elementIndex, toCount) - 1; level > 0 && i >= 0; --i) {
            const int kind = toParagraph->element(i)->kind();
            if (kind == KXTextElement::START_REVERSED_SEQUENCE_ELEMENT) {
                --level;
            } else if (kind == KXTextElement::END_REVERSED_SEQUENCE_ELEMENT) {
                ++level;
            } else {
                continue;
            }
            const BoundElement cut(true, r.to.paragraphIndex, i, 0);
            myRanges.emplace_back(cut, to);
            to = cut;
        }
        // What remains between the cuts, whole paragraphs included, is one range. It comes after
        // the tail pieces, so the list is not in page order.
        myRanges.emplace_back(from, to);
    }
    myRangesAreUpToDate = true;
    return myRanges;
}
