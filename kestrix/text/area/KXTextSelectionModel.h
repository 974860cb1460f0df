#ifndef KXTEXTSELECTIONMODEL_H
#define KXTEXTSELECTIONMODEL_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QString>

#include "KXSharedPtr.h"

class KXImageData;
class KXTextArea;
class KXTextCursor;
class KXTextParagraphCursor;
class KXTextWord;
struct KXTextElementArea;

// The selection of one text area: a pointer selection (press, drag,
// release), a click selection of a word or a paragraph, or the device
// dictionary's word mark. Everything it knows of the page comes from the
// element areas of the last paint, everything it knows of the text from
// paragraph cursors; it never lays out text itself.
class KXTextSelectionModel {
public:
    // One side of a bound: a text position, or none (before the page's first
    // element area or after its last).
    struct BoundElement {
        BoundElement() = default;
        BoundElement(bool exists, int paragraphIndex, int elementIndex, std::uint32_t charIndex)
            : exists(exists), paragraphIndex(paragraphIndex), elementIndex(elementIndex),
              charIndex(charIndex) {}

        bool operator==(const BoundElement &other) const {
            return exists == other.exists && paragraphIndex == other.paragraphIndex &&
                   elementIndex == other.elementIndex && charIndex == other.charIndex;
        }
        bool operator!=(const BoundElement &other) const { return !(*this == other); }

        bool exists = false;
        int paragraphIndex = 0;
        int elementIndex = 0;
        // In characters from the word's start.
        std::uint32_t charIndex = 0;
    };

    // The positions on either side of one point: the same character boundary
    // inside a word; the end of one element and the start of the next
    // between elements.
    struct Bound {
        bool operator<(const Bound &other) const;

        BoundElement before;
        BoundElement after;
    };

    struct Range {
        Range() = default;
        Range(const BoundElement &from, const BoundElement &to) : from(from), to(to) {}

        BoundElement from;
        BoundElement to;
    };

    // What extendTo reports to the view.
    enum ExtendResult {
        UNCHANGED = 0,
        CHANGED = 1,
        // The point lies before the page's first element area or after its
        // last: the view scrolls that way.
        BEFORE_PAGE = 2,
        AFTER_PAGE = 3,
    };

    explicit KXTextSelectionModel(KXTextArea &area);
    KXTextSelectionModel(const KXTextSelectionModel &) = delete;
    KXTextSelectionModel &operator=(const KXTextSelectionModel &) = delete;
    ~KXTextSelectionModel();

    // From the position right after the earlier point to the position right
    // before the later one.
    Range range() const;
    bool isEmpty() const;
    bool isActive() const { return myIsActive; }
    const Bound &firstBound() const { return myFirstBound; }
    const Bound &secondBound() const { return mySecondBound; }

    // The selected text (UTF-8), a line feed between paragraphs and a blank
    // for every white-space element.
    const std::string &text();
    // The first image of the selection; null when it holds none.
    KXSharedPtr<KXImageData> image();
    // The stretches to paint: the range, cut where the bidirectional level
    // changes so that each stretch runs one way.
    const std::vector<Range> &ranges();

    // A pointer selection; points are in view coordinates.
    void activate(int x, int y);
    int extendTo(int x, int y);
    void deactivate() { myIsActive = false; }
    // The bounds keep their values (extendToParagraph widens from them).
    void clear();

    // The run of letters and digits under the point (or the single other
    // character there), or an image; false when the point holds neither.
    bool selectWord(int x, int y);
    // Widens the current selection to its whole paragraph.
    void extendToParagraph();

    // KXDialogManager::MainClipboard for an explicit copy,
    // SelectionClipboard for every new or changed selection.
    void copyToClipboard(int clipboardType);

    // The selection scroller moved the text under a held pointer: the
    // second bound follows at the next update (before the next paint).
    void scheduleUpdate() { myUpdateDone = false; }
    void update();

    // The device dictionary's word mark (see KXWordMarkGlobals.h). Each
    // answers the marked word's text, empty only when the page holds no word.
    QString markedWord();
    QString markWordAbove();
    QString markWordBelow();
    QString markPreviousWord();
    QString markNextWord();

private:
    void setBound(Bound &bound, int x, int y);
    // The character boundary nearest to view column x inside a word area.
    std::uint32_t charIndex(const KXTextElementArea &area, int x) const;
    void collectSelection();
    void clearData();
    // Drops the collected text, image and ranges of the old selection: a new
    // or empty one has nothing to collect yet.
    void forgetCollected();
    // The bounds moved: text and ranges are collected again when asked for,
    // and the new text goes to the selection clipboard.
    void boundsChanged();
    // The element of the area's model, in a copy of the area's start cursor;
    // null when it is not a word.
    const KXTextWord *wordAt(int paragraphIndex, int elementIndex, KXTextCursor &cursor) const;
    // True when the area's bidi level runs the page's way.
    bool isMainDirection(unsigned char bidiLevel) const;
    void selectRun(int paragraphIndex, int elementIndex, std::uint32_t start, std::uint32_t end);
    // [start, end) of the run of letters and digits of chars around
    // character i (below chars.size()), or of that one character when it is
    // neither.
    static void wordRun(const std::vector<std::uint32_t> &chars, std::uint32_t i,
                        std::uint32_t &start, std::uint32_t &end);

    // Word marks.
    enum ScanKind { PAGE_SCAN, COLUMN_SCAN };
    // Probes rows y0 .. y0 + rows - 1 from column x0 (0 for a page scan) to
    // the area's right column, writing every probe to WordMarkX and
    // WordMarkY; the first word area hit, or null.
    const KXTextElementArea *scan(int x0, int y0, int rows);
    // Probes the row WordMarkY from column x0 rightwards; the first word
    // area hit, or null. Writes WordMarkX when asked.
    const KXTextElementArea *probeRow(int x0, bool writeX);
    void setMark(const KXTextElementArea &hit);
    // The area the marked word was drawn in (on the mark's row when the word
    // is drawn twice, hyphenated); null when it is not on the page.
    const KXTextElementArea *markArea() const;
    bool isMarked() const;
    // The marked element's height (H) and the base style's space after (A),
    // and its width (W), all measured on the base style.
    struct MarkSize {
        int height = 0;
        int spaceAfter = 0;
        int width = 0;
    };
    // False when no word of this page's book is marked.
    bool measureMark(MarkSize &size);
    QString markWordAtCursor();
    QString moveVertically(bool up);

    KXTextArea &myArea;
    bool myIsActive = false;
    bool myIsEmpty = true;
    Bound myFirstBound;
    Bound mySecondBound;
    int myStoredX = 0;
    int myStoredY = 0;
    // The paragraphs the last collection passed through, kept alive while
    // its text is held.
    std::set<KXSharedPtr<KXTextParagraphCursor>> myCursors;
    std::string myText;
    KXSharedPtr<KXImageData> myImage;
    bool myTextIsUpToDate = true;
    std::vector<Range> myRanges;
    bool myRangesAreUpToDate = true;
    bool myUpdateDone = true;
};

#endif // KXTEXTSELECTIONMODEL_H
