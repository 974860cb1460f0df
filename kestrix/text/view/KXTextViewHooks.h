#ifndef KXTEXTVIEWHOOKS_H
#define KXTEXTVIEWHOOKS_H

#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "ReadingPosition.h"

class KXImageData;
class KXTextView;

// What the text view, its position strip and its navigation read and write
// of the layers above the engine: the reading application (its book text
// view, its page-start table), the device page count (the page count and
// the table's state), the reading window (its page number, its bookmarks,
// its flags and menu) and the device frame (battery, clock, main timer). The
// engine cannot name those layers, so each installs its pointers here when
// it starts. A field left empty answers the neutral value its comment gives,
// which is how a run without a device behaves. The reading application's
// mode and the layout-failure flag come from KXViewHooks, the menu level
// and its display from KXApplicationHooks.
struct KXTextViewHooks {
    // The book's information as the strip's information box shows it.
    struct BookInformation {
        // File path, title, language, encoding and series title.
        std::vector<std::string> lines;
        // Empty when the book has no cover or it cannot be converted.
        KXSharedPtr<KXImageData> cover;
    };

    // Folivant::pageStartTable: the start of every page of the open book in
    // page order (entry i starts page i + 1). Empty: no entries.
    int (*pageStartCount)() = nullptr;
    // Entry index, which the caller keeps below pageStartCount().
    ReadingPosition (*pageStartAt)(int index) = nullptr;
    // BookPageCount. Empty: 0.
    const int *bookPageCount = nullptr;
    // pageTableState: 0 no table, 1 loaded, 2 counted. Empty: 0.
    const int *pageTableState = nullptr;
    // PageNumberStale: the page number must be found again. Empty: never.
    unsigned char *pageNumberStale = nullptr;
    // PageCountPending: the pages are still to be counted. Empty: 0.
    const int *pageCountPending = nullptr;
    // Asks the main timer to run the page count next (TimerNeedFresh 5 and
    // MainWindow::startMainTimer). Empty: nothing.
    void (*requestPageCount)() = nullptr;

    // m_currentPage of the open reading window, null while none is open.
    // Empty: no reading window, so no strip is drawn.
    int *(*currentPage)() = nullptr;
    // RefreshRequestFlag. Empty: not written.
    unsigned char *refreshRequest = nullptr;
    // QWidget::repaint of the open reading window. Empty: nothing.
    void (*repaintReadingWindow)() = nullptr;
    // isCurrentPageBookmarked of the open reading window. Empty: false.
    bool (*isCurrentPageBookmarked)() = nullptr;
    // BookInfoDisplayFlag. Empty: 0.
    const unsigned char *bookInfoDisplay = nullptr;
    // DisplayOptionToggle, the reading menu's page status switch: while it
    // is set the strip shows only the bookmark mark. Empty: 0.
    const unsigned char *indicatorDetailsHidden = nullptr;
    // The open book's information when a format plug-in reads it
    // (FormatPluginRegistry::pluginForBook of Folivant::currentBookRecord);
    // false when none does. Empty: false.
    bool (*bookInformation)(BookInformation &information) = nullptr;

    // The reading application's book text view and its switch to it.
    // Empty: no book text view; nothing is switched.
    KXTextView *(*bookTextView)() = nullptr;
    void (*showBookTextView)() = nullptr;

    // usbConnectFlag. Empty: 0.
    const int *usbConnected = nullptr;
    // BatteryIconPaths[BatteryLevel]. Empty: no icon.
    std::string (*batteryIconPath)() = nullptr;
    // The clock: hour 0..23 and minute. Empty: QTime::currentTime.
    void (*currentTime)(int &hour, int &minute) = nullptr;

    // The one set of hooks of the program.
    static KXTextViewHooks &installed();

    // The helpers below read the installed hooks with their neutral values.
    static int pageStarts();
    static ReadingPosition pageStart(int index);
    static int pageCount();
    static int tableState();
    static int *readingWindowPage();
};

#endif // KXTEXTVIEWHOOKS_H
