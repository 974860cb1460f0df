// The reading window's heavy paths, timed in one process (bench/reading/run
// compares the opening with kxtool pages):
//   reading-bench open FILE    the book opened through openEbook, read and
//                              its pages counted and stored, then closed;
//                              prints "pages: N" and a line "layout: ARGS"
//                              of the kxtool pages options that lay the book
//                              out as the window did
//   reading-bench turns FILE [bare-first]
//                              300 page turns through the window's key
//                              handler, each painted, against 300 turns
//                              and paints on a bare text view of the same
//                              book, its strip showing its own page number
//                              of the count the window made (timed first
//                              with "bare-first", after the window has
//                              opened and counted the book once); prints
//                              both wall times, then both processor times,
//                              in milliseconds
//   reading-bench small FILE BEFORE
//                              BEFORE opened and closed first (the device's
//                              databases and caches made, as on a device in
//                              use), then FILE opened as by "open"; prints
//                              its pages, layout and a line "opening: WALL
//                              CPU" in milliseconds (the whole process's
//                              processor time)
// The main timer's waits are made nothing (a time scale of a million). The
// device root is a scratch folder whose /qte is the staged one of
// QUILLO_ROOT (the engine's data and the fonts, as on the device), and the
// device settings name one reading font, "msyh", the font size 24 and the
// English interface, as kxtool pages measures by default.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "BookTextView.h"
#include "BooksDB.h"
#include "CharWidthTable.h"
#include "DeviceFont.h"
#include "DeviceFonts.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "EngineStartup.h"
#include "FVIndicatorStyle.h"
#include "FVTextStyle.h"
#include "Folivant.h"
#include "FrameClock.h"
#include "KXNullViewWidget.h"
#include "KXPageHooks.h"
#include "KXQtApplicationWindow.h"
#include "KXQtPaintContext.h"
#include "KXQtViewWidget.h"
#include "KXTextStyleRegistry.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "LibraryHooks.h"
#include "OpenEbook.h"
#include "PageStartTable.h"
#include "ReadingBridge.h"
#include "ReadingWindowInstall.h"
#include "SystemStatusInfo.h"

namespace {

void readingBenchSteps() {
    for (int guard = 0; guard < 100000 && ReadingWindowPtr != nullptr; ++guard) {
        if (!ReadingBridge::runRequestedStep()) {
            return;
        }
    }
}

void readingBenchKey(int code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(ReadingWindowPtr, &press);
}

// The position strip kxtool pages keeps below the bottom margin: 16 pixels
// and 3 above them.
constexpr int ReadingBenchPeerStrip = 19;

// What the window laid the open book out with, as kxtool pages options:
// false when kxtool cannot lay it out the same way (the widths measured in
// another family or size than the text is set in).
bool readingBenchLayout(std::string &args) {
    Folivant *application = Folivant::instance();
    if (application == nullptr) {
        return false;
    }
    BookTextView &view = application->bookTextView();
    const FVTextStyle &style = FVTextStyle::instance();
    const std::string family = style.fontFamilyOption.value();
    const int size = style.fontSizeOption.value();
    const int *deviceSize = KXViewHooks::installed().fontSize;
    if (KXPageHooks::deviceFontNameAt(BookFontIndex) != family || deviceSize == nullptr ||
        *deviceSize != size) {
        std::fprintf(stderr, "the window measures %s at %d in \"%s\" at %d\n", family.c_str(), size,
                     KXPageHooks::deviceFontNameAt(BookFontIndex).c_str(),
                     deviceSize != nullptr ? *deviceSize : 0);
        return false;
    }
    const FVIndicatorStyle &strip = FVIndicatorStyle::instance();
    const int below =
        view.bottomMargin() +
        (strip.type() == KXTextPositionIndicatorInfo::Strip ? strip.height() + strip.offset() : 0) -
        ReadingBenchPeerStrip;
    if (below < 0 || style.boldOption.value() || style.italicOption.value()) {
        return false;
    }
    args = "--size " + std::to_string(view.context().width()) + "x" +
           std::to_string(view.context().height()) + " --font " + family + " --font-size " +
           std::to_string(size) + " --line-spacing " +
           std::to_string(style.lineSpacingPercentOption.value()) + " --margins " +
           std::to_string(view.leftMargin()) + "," + std::to_string(view.rightMargin()) + "," +
           std::to_string(view.topMargin()) + "," + std::to_string(below) + " --hyphenation " +
           (KXTextStyleRegistry::instance().autoHyphenationOption.value() ? "on" : "off");
    return true;
}

// The opened book's page count and layout, taken before it closes.
struct ReadingBenchOpened {
    int pages = 0;
    std::string layout;
};

ReadingBenchOpened &readingBenchOpened() {
    static ReadingBenchOpened opened;
    return opened;
}

// Opens the book through openEbook and runs body inside its window.
int readingBenchOpen(const QString &path, void (*body)()) {
    const QFileInfo file(path);
    static void (*inside)() = nullptr;
    inside = body;
    QTimer::singleShot(0, [] {
        readingBenchSteps();
        ReadingBenchOpened &opened = readingBenchOpened();
        opened.pages = pageStartTable().size();
        if (!readingBenchLayout(opened.layout)) {
            opened.layout.clear();
        }
        if (inside != nullptr) {
            inside();
        }
        ReadingBridge::closeBook();
    });
    return openEbook(file.absolutePath(), file.fileName(), QString(), QString());
}

double readingBenchProcessCpuMs();

// One opening timed, in a function of its own so that a profiler can be
// told to count it alone.
__attribute__((noinline)) int readingBenchTimedOpen(const QString &path, double &wallMs,
                                                    double &cpuMs) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = readingBenchProcessCpuMs();
    const int result = readingBenchOpen(path, nullptr);
    cpuMs = readingBenchProcessCpuMs() - cpu;
    wallMs = double(timer.nsecsElapsed()) / 1e6;
    return result;
}

// The processor time of this thread in milliseconds: a busy machine
// stretches it far less than the wall time.
double readingBenchCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time of the whole process in milliseconds.
double readingBenchProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct ReadingBenchTimes {
    double wallMs = 0;
    double cpuMs = 0;
};

ReadingBenchTimes &readingBenchKeysTimes() {
    static ReadingBenchTimes times;
    return times;
}

// Each turn is painted within the key: the application repaints its
// widget at once.
void readingBenchTurnByKeys() {
    QElapsedTimer timer;
    timer.start();
    const double cpu = readingBenchCpuMs();
    for (int i = 0; i < 300; ++i) {
        readingBenchKey(14);
    }
    readingBenchKeysTimes() = {double(timer.nsecsElapsed()) / 1e6, readingBenchCpuMs() - cpu};
}

// The page number the bare view's strip shows, counted by its turns as the
// window counts its own.
int &readingBenchBarePage() {
    static int page = 1;
    return page;
}

int *readingBenchBarePageCell() {
    return &readingBenchBarePage();
}

// The bare view's turns, in a function of their own so that a profiler can
// be told to count them alone, as readingBenchTurnByKeys.
__attribute__((noinline)) ReadingBenchTimes readingBenchBareLoop(BookTextView &view,
                                                                 int linesToKeep) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = readingBenchCpuMs();
    for (int i = 0; i < 300; ++i) {
        view.turnPage(true, 1, linesToKeep);
        ++readingBenchBarePage();
        view.paint();
    }
    return {double(timer.nsecsElapsed()) / 1e6, readingBenchCpuMs() - cpu};
}

ReadingBenchTimes readingBenchBareTurns(const QString &path) {
    auto application = std::make_unique<Folivant>();
    application->setViewWidget(KXSharedPtr<KXViewWidget>(new KXNullViewWidget()));
    application->setView(application->initialView());
    if (auto *context = dynamic_cast<KXQtPaintContext *>(application->context().get())) {
        context->setSize(580, 800);
    }
    application->openFileForDevice(path.toStdString());
    application->finishReading();
    BookTextView &view = application->bookTextView();
    view.jumpToPosition(0, 0, 0);
    // The bare view shows the pages the window shows, strip and all: its
    // page number is its own, not that of a window (none open, or one left
    // and not yet gone), and the book's page count is the one the window's
    // opening made before.
    KXTextViewHooks &hooks = KXTextViewHooks::installed();
    int *(*const windowPage)() = hooks.currentPage;
    hooks.currentPage = readingBenchBarePageCell;
    readingBenchBarePage() = 1;
    // The bare view shows its first page before its turns, as the window
    // showed it when it opened the book: neither side's timed turns lay out
    // the page they start from or touch the image they paint on for the
    // first time (a fresh canvas costs a fault a page of it, which a heap
    // laid out otherwise may or may not have spared).
    view.paint();
    const ReadingBenchTimes times =
        readingBenchBareLoop(view, application->linesToKeepOption.value());
    hooks.currentPage = windowPage;
    return times;
}

} // namespace

int main(int argc, char **argv) {
    const bool bareFirst = argc == 4 && std::string(argv[3]) == "bare-first";
    const bool small = argc == 4 && std::string(argv[1]) == "small";
    if (argc != 3 && !bareFirst && !small) {
        std::fprintf(stderr,
                     "usage: reading-bench open|turns FILE [bare-first] | small FILE BEFORE\n");
        return 2;
    }
    const QString staged = QString::fromStdString(DeviceRoot::root());
    QTemporaryDir root;
    DeviceRoot::setRoot(root.path().toStdString());
    if (!QFile::link(staged + QStringLiteral("/qte"), root.path() + QStringLiteral("/qte"))) {
        std::fprintf(stderr, "cannot link the staged /qte of %s\n", qPrintable(staged));
        return 2;
    }
    for (const std::string &folder : {DeviceRoot::dataEtc(), DevicePaths::booksDatabaseFolder(),
                                      DeviceRoot::sdCard(), DeviceRoot::temporary()}) {
        QDir().mkpath(QString::fromStdString(folder));
    }
    // As quillo starts: the device's font configuration loaded before the
    // toolkit's first font, without the host's templates.
    DeviceFonts::use();
    QApplication app(argc, argv);
    FrameClock::setTimeScale(1e6);
    initEngineServices();
    installDeviceFontSubstitutes();
    systemStatusInfo.defaultfont = QStringLiteral("msyh");
    systemStatusInfo.EbookFontName1 = systemStatusInfo.defaultfont;
    systemStatusInfo.defaultzoom = 24;
    // The factory's English interface, as kxtool's detection takes it: the
    // interface language orders the patterns the detector tries, and a
    // Chinese one (the records' zero) tries the large Chinese ones first.
    systemStatusInfo.flag_lang = 3;
    LibraryHooks::install();
    installReadingWindow();
    const QString path = QString::fromLocal8Bit(argv[2]);
    const std::string mode = argv[1];
    if (mode == "open") {
        QElapsedTimer timer;
        timer.start();
        const int result = readingBenchOpen(path, nullptr);
        const long long ms = timer.elapsed();
        const ReadingBenchOpened &opened = readingBenchOpened();
        if (result != 0 || opened.layout.empty()) {
            std::fprintf(stderr, "the book was not laid out as kxtool pages can\n");
            return 1;
        }
        std::printf("pages: %d\nlayout: %s\nms: %lld\n", opened.pages, opened.layout.c_str(), ms);
        return 0;
    }
    if (mode == "small") {
        // A device in use: its databases made and its caches filled by a book
        // opened before, then the small book opened from the key, read,
        // counted, stored and shown, timed by the whole process's processor
        // time (the database writes and the toolkit's threads count).
        if (argc != 4 || readingBenchOpen(QString::fromLocal8Bit(argv[3]), nullptr) != 0) {
            std::fprintf(stderr, "usage: reading-bench small FILE BOOK-OPENED-BEFORE\n");
            return 2;
        }
        double wallMs = 0;
        double cpuMs = 0;
        const int result = readingBenchTimedOpen(path, wallMs, cpuMs);
        const ReadingBenchOpened &opened = readingBenchOpened();
        if (result != 0 || opened.layout.empty()) {
            std::fprintf(stderr, "the book was not laid out as kxtool pages can\n");
            return 1;
        }
        std::printf("pages: %d\nlayout: %s\nopening: %.2f %.2f\n", opened.pages,
                    opened.layout.c_str(), wallMs, cpuMs);
        return 0;
    }
    if (mode == "turns") {
        ReadingBenchTimes bare;
        if (bareFirst) {
            // The book opened and its pages counted once before, as when the
            // window goes first: the bare view's strip shows the same count.
            readingBenchOpen(path, nullptr);
            bare = readingBenchBareTurns(path);
        }
        readingBenchOpen(path, readingBenchTurnByKeys);
        if (!bareFirst) {
            bare = readingBenchBareTurns(path);
        }
        const ReadingBenchTimes &keys = readingBenchKeysTimes();
        std::printf("%.1f %.1f %.1f %.1f\n", keys.wallMs, bare.wallMs, keys.cpuMs, bare.cpuMs);
        return 0;
    }
    return 2;
}
