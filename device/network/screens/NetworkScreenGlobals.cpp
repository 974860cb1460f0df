/*
 * Gives the network screens their shared values and one way to show a notice, wait or ask for a
 * line of text. These go through NetworkScreenHooks::installed(), which starts out with the
 * functions defined here. networkScreenWifiPower() and networkScreenModem() put the same calls
 * into the hooks of WifiPower and Modem3G and bind both to the single NetworkState, so objects
 * made separately still work on one state.
 */
#include "NetworkScreenGlobals.h"

#include <QObject>
#include <QPalette>
#include <QThread>
#include <QWidget>

#include "InputMenu.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "Modem3G.h"
#include "NetworkState.h"
#include "StorePageGlobals.h"
#include "SystemStatusInfo.h"
#include "WifiPower.h"

#include "EinkGlobals.h"
#include "MainTimer.h"

int NetworkType = 0;
QString LastWifiEssid;
const char *const WifiSignalImages[6] = {
    ":/image/signal1.bmp", ":/image/signal1.bmp", ":/image/signal2.bmp",
    ":/image/signal3.bmp", ":/image/signal4.bmp", ":/image/signal5.bmp",
};
uint8_t &StorePageRestored = g_storeEntryFlag;

namespace {

void networkScreenGlobalsNotice(int kind, const QString &text) {
    auto *dialog = new MessageDialog(nullptr, kind);
    if (!text.isEmpty())
        dialog->setMessageText(text);
    dialog->show();
    dialog->exec();
    delete dialog;
}

void networkScreenGlobalsWait(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool networkScreenGlobalsAskText(QString &typed) {
    // The result is read from this global, so what an earlier entry left there is dropped first.
    InputMenuText.clear();
    auto *input = new InputMenu(nullptr, Qt::WindowFlags());
    input->setGeometry(150, 749, 450, 37);
    UiNeedDelayFresh = 1;
    // A key handler such as that of Net3GSettings raises this flag before it gets here; it is
    // lowered now because exec() returns only when the entry ends.
    SlotpressBusy = 0;
    const bool accepted = input->exec() == QDialog::Accepted;
    input->close();
    delete input;
    typed = accepted ? InputMenuText : QString();
    return accepted;
}

} // namespace

void networkScreenImages() {
    // The initialiser of a local static runs once, however many screens call this. The resource
    // macro must be used outside any namespace, so the function cannot move into the unnamed one
    // above.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(network_images);
        Q_INIT_RESOURCE(shelves);
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)loaded;
}

void networkScreenPalettes(QWidget *screen, QPalette &titlePalette) {
    QPalette pal = screen->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, Qt::white);
        pal.setColor(group, QPalette::WindowText, Qt::black);
        pal.setColor(group, QPalette::Button, Qt::white);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
        // Only the text colour of the caller's palette changes; its other colours stay.
        titlePalette.setColor(group, QPalette::WindowText, Qt::white);
    }
    screen->setPalette(pal);
}

NetworkScreenHooks &NetworkScreenHooks::installed() {
    static NetworkScreenHooks hooks{networkScreenGlobalsNotice, networkScreenGlobalsWait,
                                    networkScreenGlobalsAskText, ModemExchange::Timing()};
    return hooks;
}

void networkScreenNotice(int kind, const QString &text) {
    if (NetworkScreenHooks::installed().notice)
        NetworkScreenHooks::installed().notice(kind, text);
}

void networkScreenWait(int milliseconds) {
    if (NetworkScreenHooks::installed().wait)
        NetworkScreenHooks::installed().wait(milliseconds);
}

bool networkScreenAskText(QString &typed) {
    // Cleared before the hook is looked at, so a missing hook also gives an empty text along with
    // false.
    typed.clear();
    return NetworkScreenHooks::installed().askText &&
           NetworkScreenHooks::installed().askText(typed);
}

WifiPower networkScreenWifiPower(bool notices) {
    WifiPower::Hooks hooks;
    if (notices) {
        // A notice without text must come as an empty string and not as a null pointer, since the
        // first character is read.
        hooks.notice = [](int kind, const char *text) {
            networkScreenNotice(kind, *text != '\0' ? QObject::tr(text) : QString());
        };
    }
    hooks.stopMainTimer = [] {
        // The window is looked up at each call and not when the hooks are made, so the hooks also
        // work before it exists.
        if (MainWindowPtr != nullptr)
            MainWindowPtr->stopMainTimer();
    };
    hooks.startMainTimer = [] {
        if (MainWindowPtr != nullptr)
            MainWindowPtr->startMainTimer();
    };
    hooks.wait = networkScreenWait;
    hooks.arm2416 = systemStatusInfo.Arm2416Flag == 1;
    return WifiPower(NetworkState::instance(), hooks);
}

Modem3G networkScreenModem() {
    Modem3G::Hooks hooks;
    hooks.notice = [](const char *text) {
        // Set before the notice, which by default returns only after its dialog has closed.
        UiFreshMode = 2;
        networkScreenNotice(46, QObject::tr(text));
    };
    hooks.askPin = [] {
        QString typed;
        // The answer is dropped: a PIN entry that was left reaches the modem object as an empty
        // string.
        networkScreenAskText(typed);
        UiFreshMode = 1;
        return typed;
    };
    hooks.wait = networkScreenWait;
    hooks.timing = NetworkScreenHooks::installed().modemTiming;
    return Modem3G(NetworkState::instance(), hooks);
}
