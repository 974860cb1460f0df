#ifndef KXTEXTAREACONTROLLER_H
#define KXTEXTAREACONTROLLER_H

#include <cstdint>
#include <vector>

#include "KXSharedPtr.h"
#include "KXTextArea.h"
#include "KXTextCursor.h"

struct KXTextLineInfo;

// The text area with its page building: what is known about the page (its
// paint state), the scroll queued on it, and the operations that bring the
// page up to date from its start, from its end, or by a step forward or
// backward. No virtual functions: the view holds it by value.
class KXTextAreaController : public KXTextArea {
public:
    enum PaintState {
        NoPage = 0,
        // The line list and both cursors describe the page.
        PageReady = 1,
        // Only the start cursor is valid.
        StartKnown = 2,
        // Only the end cursor is valid.
        EndKnown = 3,
        ScrollForwardPending = 4,
        ScrollBackwardPending = 5,
    };

    enum ScrollMode {
        ScrollWholePage = 0,
        // amount visible lines of the old page stay on the new one.
        ScrollKeepLines = 1,
        ScrollByLines = 2,
        ScrollByPercent = 3,
    };

    enum MeasureUnit {
        // Height + descent + space after of each line.
        PixelUnit = 0,
        // 1 a visible line.
        LineUnit = 1,
    };

    KXTextAreaController(KXPaintContext &context, const Properties &properties);
    ~KXTextAreaController();

    // The area cleared, no page, and the paragraph cursor cache emptied.
    void clear();
    void setModel(const KXSharedPtr<KXTextModel> &model);

    // Only on a ready page; any other state drops the request.
    void requestScroll(bool forward, std::int32_t mode, std::int32_t amount);
    // Brings the page up to date; false (nothing done) with no page or a
    // ready one.
    bool preparePage();
    // Positions are clamped to the paragraph's elements.
    void placeStartCursor(std::int32_t paragraph, std::int32_t element, std::int32_t charIndex);
    void placeEndCursor(std::int32_t paragraph, std::int32_t element, std::int32_t charIndex);
    // Drops the page; it is built again from the start (or end) cursor.
    // strong also drops the paragraphs' elements and every cached line.
    void rebuild(bool strong);

    // Lays out one page from start into the line list; answers its end.
    KXTextCursor buildInfos(const KXTextCursor &start);
    // The position from which size units of text lead up to end.
    KXTextCursor findPageStart(const KXTextCursor &end, MeasureUnit unit, std::int32_t size);
    // The cursor's paragraph, or only its lines before the cursor.
    std::int32_t measureParagraph(const KXTextCursor &cursor, bool beforeCursor, MeasureUnit unit);
    // Whole lines of the cursor's paragraph until size is used up.
    void skipForward(KXTextCursor &cursor, MeasureUnit unit, std::int32_t size);
    static std::int32_t lineSize(const KXTextLineInfo &line, MeasureUnit unit);
    bool hasNoVisibleLine() const;
    // Null positions for an empty page (and for n 0 where the step has no
    // candidate).
    KXTextCursor lineEndFromTop(std::int32_t n) const;
    KXTextCursor lineStartFromBottom(std::int32_t n) const;
    KXTextCursor lineEndAtPercent(std::int32_t percent) const;

    // The line that starts at start, ending at a break opportunity before
    // end (end lies in the same paragraph: its end or a position in it). A
    // cached line is reused. The style is left as it is in force at the
    // line's end. A start past the paragraph's elements gives a line of
    // KXTextLineInfo::UnreachableHeight.
    KXSharedPtr<KXTextLineInfo> layOutLine(Style &style, const KXTextCursor &start,
                                           const KXTextCursor &end);

    std::int32_t paintState = NoPage;
    std::int32_t scrollMode = ScrollWholePage;
    std::int32_t scrollAmount = 0;

private:
    void scrollForward();
    void scrollBackward();
    // Reports a page that could not be laid out and raises the device's
    // decoding-exit flag.
    static void reportLayoutFailure(const char *message);
    // percent of the area's height; 0 for a negative percent.
    std::int32_t percentOfHeight(std::int32_t percent) const;
    // The cached line that starts at start, or null.
    KXSharedPtr<KXTextLineInfo> cachedLine(const KXTextCursor &start) const;
    // Into the line cache, unless a line from the same start is there.
    void keepLine(const KXSharedPtr<KXTextLineInfo> &line);
    // The line of a paragraph that starts at start when whole, the line of
    // a whole paragraph, was laid out for a paragraph of the same object
    // (the shared blank paragraph of a run of empty lines) from a fresh
    // style: this one lays out alike. Null otherwise.
    KXSharedPtr<KXTextLineInfo> repeatedLine(const KXSharedPtr<KXTextLineInfo> &whole,
                                             const KXTextCursor &start);

    // The lines of the page being replaced, kept for reuse while the new
    // one is built; top to bottom, so that their starts are in order.
    std::vector<KXSharedPtr<KXTextLineInfo>> myPageLines;
};

#endif // KXTEXTAREACONTROLLER_H
