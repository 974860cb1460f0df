#ifndef READINGBRIDGE_H
#define READINGBRIDGE_H

#include <QString>

class Folivant;
struct FolivantShelfInfo;

// The steps the device frame runs for the open book: the main timer's
// decode, page and recount steps, closing the book from outside the window,
// a shelf's request for a book's information and releasing the books
// database before the storage goes to a computer.
class ReadingBridge {
public:
    // TimerNeedFresh 2: opens the book into the window (after "big file!"
    // for a big one).
    static void startDecoding();
    // TimerNeedFresh 1: reads on while the book is read in parts, then
    // counts its pages, shows the page of the window and stores the starts.
    static void countPagesAndSaveState();
    // TimerNeedFresh 5: after a font-size change, counts the pages anew and
    // shows the page holding RelayoutPosition.
    static void autoRefreshPages();
    // The reading step TimerNeedFresh asks for, as the main timer's tick
    // runs it; false when none is asked for.
    static bool runRequestedStep();
    // Saves the open book and closes its window; nothing without one.
    static void closeBook();
    static void getShelfBookInfo(const QString &path, FolivantShelfInfo &info, int mode);
    static void releaseBooksDatabase();

    // The reading application of the open book (EngineAppPtr), made when
    // there is none.
    static Folivant *engineApplication();

    // The page (1-based) that holds the position among the page starts:
    // the page starting at it, or the one it lies inside; the last page for
    // a position past the last start.
    static int pageHolding(int paragraph, int word, int character);

private:
    // The steps themselves; the three above run one of them only when no
    // step runs already.
    static void decode();
    static void countAndStore();
    static void recount();
};

#endif // READINGBRIDGE_H
