#ifndef EINKTESTSUPPORT_H
#define EINKTESTSUPPORT_H

#include <gtest/gtest.h>

#include "EinkBackingStore.h"
#include "EinkGlobals.h"
#include "EinkIntegration.h"
#include "EinkScreen.h"
#include "EinkSimulator.h"
#include "bs_chip.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtFbSupport/private/qfbwindow_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <string>

// The test program runs as an "eink" application (EinkTestEnvironment.cpp);
// its device root is a fresh temporary folder.
std::string einkTestRoot();

inline EinkSimulator *simulator() {
    return EinkIntegration::instance()->simulator();
}
inline EinkScreen *einkScreen() {
    return EinkIntegration::instance()->screen();
}

// Runs the event loop until it would wait for something new: twice in a
// row it is about to block with no window event queued (the refresh it makes
// before blocking has run by then), so every repaint has been composed and
// refreshed and a timer that was due has fired.
inline void settle() {
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    bool idle = false;
    const QMetaObject::Connection connection =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
            idle = QWindowSystemInterface::windowSystemEventsQueued() == 0;
            dispatcher->wakeUp();
        });
    QEventLoop loop;
    for (int idlePasses = 0; idlePasses < 2;) {
        idle = false;
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        idlePasses = idle ? idlePasses + 1 : 0;
    }
    QObject::disconnect(connection);
}

// Runs the event loop until the condition holds or the time is up.
template <typename Condition> bool waitFor(Condition condition, int ms = 2000) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(ms);
    while (!condition() && deadline.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return condition();
}

// Runs the event loop until a newly shown window's contents are on the
// panel: painted, composed and refreshed, with no window event left that
// would bring them to the panel once more.
inline bool waitShown(QWidget &w, int ms = 2000) {
    return waitFor(
        [&] {
            QWindow *window = w.windowHandle();
            auto *platformWindow =
                window != nullptr ? static_cast<QFbWindow *>(window->handle()) : nullptr;
            auto *store = platformWindow != nullptr
                              ? static_cast<EinkBackingStore *>(platformWindow->backingStore())
                              : nullptr;
            return store != nullptr && store->hasBeenFlushed() &&
                   QWindowSystemInterface::windowSystemEventsQueued() == 0 &&
                   !einkScreen()->needsRefresh() && simulator()->panel() == einkScreen()->image();
        },
        ms);
}

inline void resetGlobals() {
    UiFreshMode = 0;
    UiFreshRect = {0, 0, 0, 0};
    UiSkipFresh = 0;
    UiNeedDelayFresh = 0;
    calpageKeyFlag = 0;
    CalpageBusy = 0;
    KeyDownFlag = 0;
    AutopoweroffType = 0;
}

// A top-level window that paints a pattern of grey bands with a number in
// them, so that every part of the screen has its own contents.
class PatternWidget : public QWidget {
public:
    explicit PatternWidget(QWidget *parent = nullptr) : QWidget(parent) {}
    int shade = 0;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        for (int y = 0; y < height(); y += 16) {
            const int g = (y * 3 + shade) & 0xFF;
            p.fillRect(0, y, width(), 16, QColor(g, g, g));
        }
        for (int x = 0; x < width(); x += 37) {
            const int g = (x + shade) & 0xFF;
            p.fillRect(x, 0, 3, height(), QColor(g, g, g));
        }
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, QString::number(shade));
    }
};

// Every test starts with the controller steady: nothing pending, the panel
// showing the screen, the one-time set-up done and the logs empty.
class EinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(EinkIntegration::instance(), nullptr);
        ASSERT_NE(simulator(), nullptr);
        UiFreshMode = 200;
        settle();
        resetGlobals();
        simulator()->reset();
        simulator()->setBusyReads(0);
        simulator()->setFailingCommand(-1);
        simulator()->setFramesFolder(QString());
        bs_chip::instance().setTransport(simulator());
        primeController();
    }

    void TearDown() override {
        bs_chip::instance().setTransport(simulator());
        resetGlobals();
    }

    // Pushes the whole screen once, so the set-up commands are behind us.
    void primeController() {
        einkScreen()->setNeedsRefresh(true);
        UiFreshMode = 0;
        settle();
        simulator()->clearLogs();
        UiNeedDelayFresh = 0;
    }

    // Shows a full-screen pattern window and refreshes it.
    void showFullScreenWindow(PatternWidget &w) {
        w.setGeometry(0, 0, EinkScreen::Width, EinkScreen::Height);
        UiFreshMode = 0;
        w.show();
        ASSERT_TRUE(waitShown(w));
        simulator()->clearLogs();
    }
};

// Collects the toolkit's messages while it lives.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    QStringList messages() const;
    bool contains(const QString &text) const;
};

#endif // EINKTESTSUPPORT_H
