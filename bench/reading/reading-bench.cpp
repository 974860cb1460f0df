// The reading window's heavy paths, timed in one process (bench/reading/run
// compares the opening with kxtool pages):
//   reading-bench open FILE    the book opened through openEbook, read and
//                              its pages counted and stored, then closed
//   reading-bench turns FILE   300 page turns through the window's key
//                              handler, each painted, against 300 turns
//                              and paints on a bare text view of the same
//                              book; prints both times
// The main timer's waits are made nothing (a time scale of a million), and
// the device root is a scratch folder.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "BookTextView.h"
#include "BooksDB.h"
#include "DeviceFont.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "EngineStartup.h"
#include "Folivant.h"
#include "FrameClock.h"
#include "KXQtApplicationWindow.h"
#include "KXQtPaintContext.h"
#include "KXQtViewWidget.h"
#include "KXViewWidget.h"
#include "LibraryHooks.h"
#include "OpenEbook.h"
#include "ReadingBridge.h"
#include "ReadingWindowInstall.h"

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

// Opens the book through openEbook and runs body inside its window.
int readingBenchOpen(const QString &path, void (*body)()) {
    const QFileInfo file(path);
    static void (*inside)() = nullptr;
    inside = body;
    QTimer::singleShot(0, [] {
        readingBenchSteps();
        if (inside != nullptr) {
            inside();
        }
        ReadingBridge::closeBook();
    });
    return openEbook(file.absolutePath(), file.fileName(), QString(), QString());
}

double &readingBenchKeysMs() {
    static double ms = 0;
    return ms;
}

// Each turn is painted within the key: the application repaints its
// widget at once.
void readingBenchTurnByKeys() {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 300; ++i) {
        readingBenchKey(14);
    }
    readingBenchKeysMs() = double(timer.nsecsElapsed()) / 1e6;
}

// A view widget that draws nothing of its own.
class ReadingBenchWidget : public KXViewWidget {
public:
    void trackPointer(bool) override {}
    void setScrollbarEnabled(int, bool) override {}
    void setScrollbarPlacement(int, bool) override {}
    void setScrollbarParameters(int, int, int, int) override {}
    void repaint() override {}
};

double readingBenchBareTurns(const QString &path) {
    auto application = std::make_unique<Folivant>();
    application->setViewWidget(KXSharedPtr<KXViewWidget>(new ReadingBenchWidget()));
    application->setView(application->initialView());
    if (auto *context = dynamic_cast<KXQtPaintContext *>(application->context().get())) {
        context->setSize(580, 800);
    }
    application->openFileForDevice(path.toStdString());
    application->finishReading();
    BookTextView &view = application->bookTextView();
    view.jumpToPosition(0, 0, 0);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 300; ++i) {
        view.turnPage(true, 1, application->linesToKeepOption.value());
        view.paint();
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: reading-bench open|turns FILE\n");
        return 2;
    }
    QTemporaryDir root;
    DeviceRoot::setRoot(root.path().toStdString());
    for (const std::string &folder : {DeviceRoot::dataEtc(), DevicePaths::booksDatabaseFolder(),
                                      DeviceRoot::sdCard(), DeviceRoot::temporary()}) {
        QDir().mkpath(QString::fromStdString(folder));
    }
    QApplication app(argc, argv);
    FrameClock::setTimeScale(1e6);
    initEngineServices();
    installDeviceFontSubstitutes();
    LibraryHooks::install();
    installReadingWindow();
    const QString path = QString::fromLocal8Bit(argv[2]);
    const std::string mode = argv[1];
    if (mode == "open") {
        QElapsedTimer timer;
        timer.start();
        const int result = readingBenchOpen(path, nullptr);
        std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
        return result;
    }
    if (mode == "turns") {
        readingBenchOpen(path, readingBenchTurnByKeys);
        const double bare = readingBenchBareTurns(path);
        std::printf("%.1f %.1f\n", readingBenchKeysMs(), bare);
        return 0;
    }
    return 2;
}
