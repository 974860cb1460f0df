#ifndef KXPAGEHOOKS_H
#define KXPAGEHOOKS_H

#include <QString>
#include <QVector>
#include <string>

#include "PagePosition.h"

class ContentsModel;

// What the device's width cache and page count read and write of the layers
// above the engine: the device records (the five reading fonts), the reading
// window (the open book's font and kind, its refresh state, the waiting
// message) and the reading application (its page-start table, its contents
// view). The engine cannot name those layers, so each installs its pointers
// here when it starts. A field left empty answers the neutral value its
// comment gives, which is how a run without a device (kxtool, the tests)
// behaves. The reading window's page number, its refresh request and the
// book text view come from KXTextViewHooks; the HTML-family flag from
// KXTextStyleHooks.
struct KXPageHooks {
    static constexpr int DEVICE_FONT_COUNT = 5;

    // EbookFontName1 .. EbookFontName5 of the device records as 8-bit text
    // (index 0 .. 4). Empty: "" for every index.
    std::string (*deviceFontName)(int index) = nullptr;
    // BookFontName of the open book's reading settings. Empty: "".
    const std::string *bookFontName = nullptr;

    // Folivant::pageStartTable. Empty: the engine keeps a table of its own.
    QVector<PagePosition> *pageStartTable = nullptr;
    // PageTurnFreshCount of the reading window. Empty: the count keeps its
    // own tally.
    unsigned char *pageTurnFreshCount = nullptr;
    // HtmBookFlag: 1 for a ".htm" book (HtmlFamilyBookFlag is set too).
    // Empty: 0.
    const unsigned char *htmBookFlag = nullptr;
    // The model of the reading application's contents view. Empty: none.
    const ContentsModel *(*contentsModel)() = nullptr;
    // Shows the waiting message of a page count for about two seconds and
    // closes it: the device's message dialog of kind 46, run modally.
    // Empty: the text goes to the engine's dialog manager.
    void (*showWaitingMessage)(const QString &text) = nullptr;
    // The count has shown another counted page at a page key: the reading
    // window's page number moved without a key of its own. Empty: nothing.
    void (*pageTurnedByCount)() = nullptr;

    // The one set of hooks of the program.
    static KXPageHooks &installed();

    // The helpers below read the installed hooks with their neutral values.
    static std::string deviceFontNameAt(int index);
    static std::string openBookFontName();
    // A CHM book: of the HTML family, and not a ".htm" file.
    static bool isChmBook();
    static const ContentsModel *openContentsModel();
};

#endif // KXPAGEHOOKS_H
