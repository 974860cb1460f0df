#ifndef KXDEVICEPAGECOUNT_H
#define KXDEVICEPAGECOUNT_H

#include <QVector>

#include "PagePosition.h"

class KXTextView;

// The device's count of a book's pages. The engine lays out only the page on
// screen, but the reading window shows page numbers and jumps to them, so
// once per opening (and after the text settings change) the book text view
// is paged from the first paragraph to the end and the start of every page
// is recorded in pageStartTable(), the total in BookPageCount.
//
// The count runs on the GUI thread and lets the event loop run once between
// pages, so the page keys keep working: while CalpageBusy is 1 the button
// driver records them in calpageKeyFlag, and the count acts on them after
// each page (stop, show the next or previous counted page, show the waiting
// message again).
class KXDevicePageCount {
public:
    // The layout the counted starts belong to. Starts stored under another
    // number were counted by other line breaks and are counted again: raise
    // it whenever line breaking, widths, spacing or where the book reader
    // cuts paragraphs change the pages (3: paragraphs of 8 KB, not 64 KB).
    static constexpr int LayoutVersion = 3;

    // Shows the waiting message first, then counts. With held, the count
    // after a change of the reading settings: the reading window's page
    // number is unknown (0) until the page holding held is counted, then
    // that page's number; the page keys act from there.
    static void calculatePages(KXTextView &view, const PagePosition *held = nullptr);
    // Counts without the waiting message: the table stored with the book was
    // loaded at opening and is only brought up to date.
    static void recalculatePages(KXTextView &view);
    // True while a count runs: pageStartTable() holds the pages counted so
    // far, and the reading window's page number is one of them, or 0 while
    // the page holding the place is still to be counted.
    static bool isCounting();

private:
    explicit KXDevicePageCount(KXTextView &view);

    void count(bool recount);
    // Once the page holding myHeld is counted, makes it the window's page.
    void findHeldPage();
    // False when the count is to stop.
    bool actOnKey();
    // Shows counted page page in the reading window whose number is
    // currentPage, then places the view back for the next turn.
    void showCountedPage(int &currentPage, int page);
    // The paragraph the next CHM section starts at, or -1 when the count
    // ends with this section.
    int nextSectionStart();
    void jumpTo(const PagePosition &position);
    static void showWaitingMessage();

    KXTextView &myView;
    QVector<PagePosition> &myTable;
    int mySection = 0;
    // Set when the view was placed anew since the last page was recorded, so
    // meeting the same start again is not a stalled layout.
    bool myJumped = false;
    // The place whose page the count is to find, or null.
    const PagePosition *myHeld = nullptr;
};

#endif // KXDEVICEPAGECOUNT_H
