#ifndef NINEROWLIST_H
#define NINEROWLIST_H

#include <QString>

#include <functional>

class QLabel;
class QPainter;

// What every list screen of nine rows a page stands on: the row keys beside
// the rows, the page keys 14 (on) and 15 (back) that go round, the black
// bars and the row lines, the mark beside each row by the screen's mode and
// the marking mode's bar. A screen keeps its own entries, labels and key
// handler and asks this for what they all share, so the lists cannot drift
// apart.
class NineRowList {
public:
    static constexpr int Rows = 9;
    // The keys of the rows, top row first.
    static const int RowKeys[Rows];

    // Key 15 on the first page: Wraps goes to the last page whatever the
    // count (0 for an empty list); StaysAlone goes there only when there is
    // another page, and otherwise leaves the page as it is.
    enum class Back { Wraps, StaysAlone };

    // The row of a row key, or -1 for any other key.
    static int rowOfKey(int key);
    // Pages of nine for a number of entries (0 for none).
    static int pageCount(int entries);
    // The bottom bar's page number, "page/pages".
    static QString pageText(int page, int pages);
    // The 1-based number of the top entry of a page.
    static int firstEntry(int page) { return Rows * page - (Rows - 1); }

    // Key 14: on from the last page to the first.
    static int nextPage(int page, int pages);
    // Key 15: back from the first page to the last.
    static int previousPage(int page, int pages, Back back = Back::Wraps);
    // Turns page for keys 14 and 15; false (page unchanged) for any other.
    static bool turnPage(int key, int &page, int pages, Back back = Back::Wraps);

    // The start of a page's drawing: a page outside 1 to pages draws
    // nothing (an empty list's rows are emptied, marks and all); any other
    // empties the rows and keeps their marks for the page to set. True when
    // the page is to be drawn. clearRows(hideMarks) empties the rows.
    static bool startPage(int page, int pages, const std::function<void(bool)> &clearRows);

    // Key 10 of the favourites marking: the file joins the favourites
    // (its folder twice, no marker) unless they hold it already. The
    // favourites' position of the file found, 0 when it was added.
    static int addToFavourites(const QString &folder, const QString &name);

    // A key's handling begins: the polling timer stops, the key is busy and
    // what the key changes is refreshed in part unless it asks for more.
    static void beginKey();
    // It ends: the key is free (unless it stays busy for the timer's next
    // tick), a delayed refresh follows when asked, and the timer runs again.
    static void endKey(bool delayedFresh, bool releaseKey = true);

    // The top of a row's cell, of its mark, and the line above row k (k 9
    // is the line under the last row).
    static int rowTop(int row) { return 143 + 67 * row; }
    static int markTop(int row) { return 160 + 67 * row; }
    static int lineY(int k) { return 131 + 67 * k; }
    static constexpr int MarkLeft = 566;
    static constexpr int MarkSize = 22;

    // The black title bar, the black bottom bar when the device shows one,
    // and the ten row lines from lineLeft to the right edge (none when
    // lineLeft is negative).
    static void paintBars(QPainter &painter, bool bottomBar, int lineLeft);

    // The picture beside a row: the key mark outside a marking mode, the
    // marked or clear box in one.
    static QString markPicture(bool marking, bool marked);
    static const QString &keyMark();
    static const QString &markedBox();
    static const QString &clearBox();

    // The title bar while marking: the confirm text and the done picture in
    // place of the refresh picture, and the music mark out of their way
    // while music plays (a bar without one passes no music mark and false);
    // and back.
    struct MarkingBar {
        QLabel *confirm;
        QLabel *done;
        QLabel *refresh;
        QLabel *music;
    };
    static void showMarkingBar(const MarkingBar &bar, bool marking, bool musicPlaying);
};

#endif // NINEROWLIST_H
