#ifndef KXTEXTVIEWPOSITIONINDICATOR_H
#define KXTEXTVIEWPOSITIONINDICATOR_H

#include <cstdint>
#include <string>

#include "KXSharedPtr.h"
#include "KXTextPositionIndicatorInfo.h"
#include "KXTextView.h"

class KXPaintContext;
class KXTextCursor;

// The strip under a text view: on the device a page display with the page
// number over the page count, a progress bar, the clock, the battery icon, a
// bookmark mark in the page's corner and, on request, a box with the book's
// information. It also measures the progress of the view's scroll bar. It is
// drawn only while a reading window is open.
class KXTextView::PositionIndicator {
public:
    PositionIndicator(KXTextView &textView, const KXSharedPtr<KXTextPositionIndicatorInfo> &info);
    virtual ~PositionIndicator() = default;

    virtual void draw();

    bool isResponsibleFor(int x, int y) const;
    // Takes the press; nothing moves.
    bool onPointerPress(int x, int y);

    int sectionStartParagraph() const;
    int sectionEndParagraph() const;
    std::uint32_t sizeOfParagraph(int index) const;
    std::uint32_t sizeOfTextBeforeParagraph(int index) const;
    std::uint32_t sizeOfTextBeforeCursor(const KXTextCursor &cursor) const;

    // "HH:MM" of the clock.
    std::string timeText() const;
    // "page/pages" while the page table is ready and no menu hides it,
    // else "...". May find the page number again and ask for a page count.
    std::string positionText();
    static std::string formatTime(int hour, int minute);

    KXPaintContext &paintContext() const;
    int left() const;
    int right() const;
    int top() const;
    int bottom() const;

    KXTextView &textView;
    KXSharedPtr<KXTextPositionIndicatorInfo> info;
    int extraWidth = 0;
    int lineY = 0;

protected:
    void drawTimeText(const std::string &text);
    void drawPositionText(const std::string &text);
    void drawInfoLine(int x, int boxWidth, int y, const std::string &text);

private:
    void setTextFont();
    void drawBar(bool textEndShown);
    void drawBookInformation();
    void drawIcon(int x, int y, const std::string &path);
};

#endif // KXTEXTVIEWPOSITIONINDICATOR_H
