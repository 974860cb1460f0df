#ifndef FOLIVANTHOOKS_H
#define FOLIVANTHOOKS_H

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "BookRecord.h"
#include "KXSharedPtr.h"
#include "PagePosition.h"

// What the reading application needs of the device above it (the reading
// window, the device settings and records),
// which installs these once it exists. An empty entry answers as stated.
struct FolivantHooks {
    // The page starts stored for a book (its PageRef rows) in page order;
    // false when the database cannot be read. Empty: none stored.
    bool (*readPageStarts)(int bookId, std::vector<PagePosition> &starts) = nullptr;
    // Repaint of the engine's view in the reading window. Empty: nothing.
    void (*repaintEngineView)() = nullptr;

    // DecodeMenuLevel: the reading window's open menu level. Empty: 0.
    int (*menuLevel)() = nullptr;

    // The device settings defaultfont (made "msyh" when never set) and
    // defaultzoom. Empty: no device fonts, so a book without stored font
    // or size keeps the base style's.
    std::string *defaultFont = nullptr;
    const int *defaultZoom = nullptr;

    // InputMenuText: the text last confirmed in the device's input dialog.
    // Empty: "".
    QString (*inputText)() = nullptr;

    // The cover database of a shelf family: the covers stored for a file
    // id, and storing one. Empty: no cover database.
    int (*findBookCover)(int fileId, const QString &database) = nullptr;
    void (*insertBookCover)(int fileId, const QByteArray &picture,
                            const QString &database) = nullptr;

    // The page view's zoom and reflow of page-image documents:
    // BookZoomIndex (DjVu), zoomindex and PdfreflowFlag (kit documents).
    // Empty: not written.
    int *djvuZoomIndex = nullptr;
    int *kitZoomIndex = nullptr;
    unsigned char *kitReflow = nullptr;

    static FolivantHooks &installed();
};

#endif // FOLIVANTHOOKS_H
