#ifndef SHELFLOOK_H
#define SHELFLOOK_H

#include <QPalette>
#include <QString>

#include <cstdint>

class QLabel;
class QPainter;
class QWidget;

// What the shelf screens share in their look and their texts: the
// palettes, the bar labels, the rows' storage and kind pictures, the
// location and size texts, the cover database of an entry, and the places
// of the busy marker.
class ShelfLook {
public:
    // Registers the shelves' pictures and those they share with the
    // picture and bookmark screens, before their first use.
    static void usePictures();

    // Window and button white, their texts black (active and inactive).
    static QPalette screenPalette(const QPalette &base);
    // The same with white window text, for labels on the black bars.
    static QPalette whiteTextPalette(const QPalette &base);

    // A child label at x, y of w x h showing the picture (none when the
    // path is empty).
    static QLabel *picture(QWidget *parent, int x, int y, int w, int h, const QString &path);
    // A child label with the device font at the point size.
    static QLabel *text(QWidget *parent, int x, int y, int w, int h, int pointSize);

    // The labels every shelf screen has on its bars: back, refresh, the
    // title (24 points, white), battery, SD mark (shown while a card is
    // in) and music mark (shown while music plays).
    struct ScreenBar {
        QLabel *back;
        QLabel *refresh;
        QLabel *title;
        QLabel *battery;
        QLabel *sdMark;
        QLabel *musicMark;
    };
    static ScreenBar makeBar(QWidget *screen, const QPalette &whiteText);
    // The black title bar, the bottom bar when the setting asks for it, and
    // the ten row lines from x lineLeft to the right edge.
    static void paintBars(QPainter &painter, int lineLeft);

    // The battery picture of the bars: charging while a USB cable is in,
    // else the level's.
    static QString batteryPicture();
    // The battery picture reloaded and the music mark shown while music
    // plays; true when the music mark changed.
    static bool refreshBar(QLabel *battery, QLabel *musicMark);
    // The frame's status refresh of a screen: only while the screen's
    // status is in front and no delayed refresh waits, the battery and the
    // music mark again with a partial refresh.
    static void refreshInFront(int status, QLabel *battery, QLabel *musicMark);
    // The start of every key of a shelf screen: busy, the polling timer
    // stopped, a partial refresh of the whole screen.
    static void beginKey(const char *screen, int key);
    // The SD mark is shown while a card is in.
    static bool cardPresent();

    // The folder of an entry as the rows show it: /sd and what follows the
    // card's mount point, or /flash and what follows the flash's (any other
    // folder counts as the flash): /mnt/mmc/books is /sd/books, /mnt/mmc is
    // /sd/, /mnt/flash/novels is /flash/novels.
    static QString locationText(const QString &folder);
    // The storage picture of a folder: the card's or the flash's.
    static QString storagePicture(const QString &folder);
    // The kind picture of a file name: ":/image/" + its extension in lower
    // case + ".png" (the whole name when it has no ".").
    static QString kindPicture(const QString &fileName);
    // A file size in whole kilobytes, truncated: "245k" for 250,880 bytes.
    static QString kilobytes(qint64 bytes);

    // The cover database of a file as the reading engine stores covers:
    // newspapercover.db for .vqk, financecover.db for .vqc, lifecover.db
    // for .vqs, bookcover.db for any other file, in the quillocover folder
    // of the card when the device path lies on it, else of the flash.
    // A host path.
    static QString coverDatabaseOf(const QString &devicePath);

    // Pages of count entries, perPage a page (rounded up).
    static int pageCount(int count, int perPage);
    // The page label's text: "2/5".
    static QString pageText(int page, int pageCount);

    // The top of the busy marker beside home row 0 to 11: 12 + 67 x row.
    static int busyMarkRowY(int row);
};

// The store pictures of the book-town screen, in the order of its rows:
// book store, newspaper store, finance, life.
extern const QString storeIconTable[4];

#endif // SHELFLOOK_H
