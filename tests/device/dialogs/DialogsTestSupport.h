#ifndef DIALOGSTESTSUPPORT_H
#define DIALOGSTESTSUPPORT_H

#include "EinkTestSupport.h"

#include "ImPause.h"
#include "OrvButtonsHandler.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

// A fixture that presses the device's buttons through the button FIFO of the
// "eink" platform, as the reader's fingers would. The input method's pauses
// return at once.
class DialogsKeyFixture : public EinkFixture {
protected:
    void SetUp() override {
        EinkFixture::SetUp();
        setImPauseFunction([](int) {});
        buttons = EinkIntegration::instance()->buttons();
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(buttons->isOpen());
        writer = ::open(QFile::encodeName(buttons->device()).constData(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
    }

    void TearDown() override {
        if (writer >= 0) {
            ::close(writer);
        }
        setImPauseFunction(nullptr);
        EinkFixture::TearDown();
    }

    // Writes the bytes and waits until the driver has read them all and the
    // key events have been delivered.
    void writeButtons(const QByteArray &bytes) {
        const int before = buttons->acknowledged();
        ASSERT_EQ(::write(writer, bytes.constData(), size_t(bytes.size())), bytes.size());
        ASSERT_TRUE(waitFor([&] { return buttons->acknowledged() == before + bytes.size(); }));
        QCoreApplication::processEvents();
    }

    // A press and its release.
    void press(int key) { writeButtons(QByteArray(1, char(key)) + QByteArray(1, char(key + 128))); }

    // Waits until a window has the focus (key events go to it).
    void waitForFocus(QWidget &w) {
        w.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == w.windowHandle(); }));
    }

    OrvButtonsHandler *buttons = nullptr;
    int writer = -1;
};

#endif // DIALOGSTESTSUPPORT_H
