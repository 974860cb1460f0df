/*
 * Shows the search choices as ticked or empty pictures and keeps them in the page's own fields,
 * taken from values() when the page is built and stored back by BackLabel_slot(). Buttons and keys
 * end in the same slots. The search mode decides which pair of network-kind buttons is connected:
 * each mode slot connects its own pair and disconnects the other. A typed PIN goes a separate way,
 * from PinEdit_slot() through typedPin to PinSet_slot() and the modem.
 */
#include "Net3GSettings.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "DeviceCommands.h"
#include "EinkGlobals.h"
#include "InputMenu.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MenuGlobals.h"
#include "Modem3G.h"
#include "ModemExchange.h"
#include "NetworkPaths.h"
#include "NetworkScreenGlobals.h"
#include "NetworkState.h"
#include "TextButton.h"

namespace {

const QString &net3GSettingsTicked() {
    static const QString path = QStringLiteral(":/image/selete.png");
    return path;
}

const QString &net3GSettingsEmpty() {
    static const QString path = QStringLiteral(":/image/unselete.png");
    return path;
}

} // namespace

// One set for the whole program, made at the first call. It is handed out by reference so that
// BackLabel_slot() changes it in place and the next page opens with those choices.
Net3gIni::Values &Net3GSettings::values() {
    static Net3gIni::Values stored;
    return stored;
}

Net3GSettings::Net3GSettings(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    networkScreenImages();
    // The slots change only these copies; a page that goes away without BackLabel_slot() leaves
    // the stored values as they were.
    searchMode = values().searchMode;
    manualNetMode = values().manualSearchMode;
    autoNetMode = values().autoSearchMode;
    auto *background = new QLabel(this);
    background->setGeometry(0, 0, 600, 800);
    background->setPixmap(QPixmap(QStringLiteral(":/image/3g_set.png")));
    background->show();
    // Addresses of the members, so one loop can create and place all six. The order must match
    // rowY, and rowButton() numbers the same buttons from 1.
    TextButton **rows[6] = {&autoButton,       &manualButton, &manual3gButton,
                            &manualEdgeButton, &auto3gButton, &autoEdgeButton};
    const int rowY[6] = {209, 276, 344, 411, 478, 545};
    for (int i = 0; i < 6; ++i) {
        *rows[i] = new TextButton(this, false, QString());
        (*rows[i])->setGeometry(546, rowY[i], 47, 47);
        (*rows[i])->setAlignment(Qt::AlignCenter);
    }
    // A search mode of 1 ticks the automatic button, while for the network kinds 0 ticks the 3G
    // button. Stored values of 1, 0 and 1 for search, manual and automatic kind thus tick
    // autoButton, manual3gButton and autoEdgeButton.
    autoButton->setPixmap(QPixmap(searchMode == 1 ? net3GSettingsTicked() : net3GSettingsEmpty()));
    manualButton->setPixmap(
        QPixmap(searchMode == 1 ? net3GSettingsEmpty() : net3GSettingsTicked()));
    manual3gButton->setPixmap(
        QPixmap(manualNetMode == 0 ? net3GSettingsTicked() : net3GSettingsEmpty()));
    manualEdgeButton->setPixmap(
        QPixmap(manualNetMode == 0 ? net3GSettingsEmpty() : net3GSettingsTicked()));
    auto3gButton->setPixmap(
        QPixmap(autoNetMode == 0 ? net3GSettingsTicked() : net3GSettingsEmpty()));
    autoEdgeButton->setPixmap(
        QPixmap(autoNetMode == 0 ? net3GSettingsEmpty() : net3GSettingsTicked()));
    connect(autoButton, &TextButton::release_signal, this, &Net3GSettings::searchMode_a_slot);
    connect(manualButton, &TextButton::release_signal, this, &Net3GSettings::searchMode_m_slot);
    // Only the pair belonging to the search mode answers a touch; the other pair still shows its
    // stored choice.
    if (searchMode != 0) {
        connect(auto3gButton, &TextButton::release_signal, this,
                &Net3GSettings::searchMode_a_3g_slot, Qt::UniqueConnection);
        connect(autoEdgeButton, &TextButton::release_signal, this,
                &Net3GSettings::searchMode_a_ed_slot, Qt::UniqueConnection);
    } else {
        connect(manual3gButton, &TextButton::release_signal, this,
                &Net3GSettings::searchMode_m_3g_slot, Qt::UniqueConnection);
        connect(manualEdgeButton, &TextButton::release_signal, this,
                &Net3GSettings::searchMode_m_ed_slot, Qt::UniqueConnection);
    }
    enterButton = new TextButton(this, false, QString());
    enterButton->setGeometry(366, 620, 225, 30);
    enterButton->setPixmap(QPixmap(QStringLiteral(":/image/net3genter.png")));
    connect(enterButton, &TextButton::release_signal, this, &Net3GSettings::BackLabel_slot);
    backButton = new TextButton(this, false, QString());
    backButton->setGeometry(534, 736, 64, 54);
    backButton->setPixmap(QPixmap(ReturnImage));
    connect(backButton, &TextButton::release_signal, this, &Net3GSettings::BackLabel_slot);
}

Net3GSettings::~Net3GSettings() = default;

TextButton *Net3GSettings::rowButton(int row) const {
    TextButton *const rows[7] = {autoButton,   manualButton,   manual3gButton, manualEdgeButton,
                                 auto3gButton, autoEdgeButton, enterButton};
    // Rows count from 1: row 1 is autoButton, row 7 enterButton, and a number outside 1 to 7 gives
    // null.
    return row >= 1 && row <= 7 ? rows[row - 1] : nullptr;
}

void Net3GSettings::tick(TextButton *chosen, TextButton *other) {
    chosen->setPixmap(QPixmap(net3GSettingsTicked()));
    other->setPixmap(QPixmap(net3GSettingsEmpty()));
    chosen->show();
    other->show();
}

void Net3GSettings::searchMode_a_slot() {
    tick(autoButton, manualButton);
    // The null slot drops whatever ties this button's release to the page. It does no harm when
    // the pair was not connected, as on a page that opened in automatic mode.
    disconnect(manual3gButton, &TextButton::release_signal, this, nullptr);
    disconnect(manualEdgeButton, &TextButton::release_signal, this, nullptr);
    // A repeated connection would only run the same slot again.
    connect(auto3gButton, &TextButton::release_signal, this, &Net3GSettings::searchMode_a_3g_slot,
            Qt::UniqueConnection);
    connect(autoEdgeButton, &TextButton::release_signal, this, &Net3GSettings::searchMode_a_ed_slot,
            Qt::UniqueConnection);
    searchMode = 1;
}

void Net3GSettings::searchMode_m_slot() {
    tick(manualButton, autoButton);
    connect(manual3gButton, &TextButton::release_signal, this, &Net3GSettings::searchMode_m_3g_slot,
            Qt::UniqueConnection);
    connect(manualEdgeButton, &TextButton::release_signal, this,
            &Net3GSettings::searchMode_m_ed_slot, Qt::UniqueConnection);
    // The automatic pair goes silent but keeps its pictures and autoNetMode, so its choice is
    // still there when the mode changes back.
    disconnect(auto3gButton, &TextButton::release_signal, this, nullptr);
    disconnect(autoEdgeButton, &TextButton::release_signal, this, nullptr);
    searchMode = 0;
}

void Net3GSettings::searchMode_m_3g_slot() {
    // Key 2 reaches this slot directly, also in automatic mode, where the button itself is
    // disconnected. The search mode is left as it is.
    tick(manual3gButton, manualEdgeButton);
    manualNetMode = 0;
}

void Net3GSettings::searchMode_m_ed_slot() {
    tick(manualEdgeButton, manual3gButton);
    manualNetMode = 1;
}

void Net3GSettings::searchMode_a_3g_slot() {
    tick(auto3gButton, autoEdgeButton);
    autoNetMode = 0;
}

void Net3GSettings::searchMode_a_ed_slot() {
    tick(autoEdgeButton, auto3gButton);
    autoNetMode = 1;
}

void Net3GSettings::PinEdit_slot() {
    // The PIN key does nothing unless the network state has simPin at 1.
    if (NetworkState::instance().simPin != 1)
        return;
    // The line starts empty; what is typed goes only to the modem.
    networkScreenAskText(typedPin);
    // The answer of the entry is not needed: a line that was left gives an empty PIN, which goes
    // through validPin() like any other.
    PinSet_slot();
    setMenuFlag = 0;
}

void Net3GSettings::PinSet_slot() {
    const QString pin = typedPin;
    // Emptied before the check, so the member does not keep the PIN whichever way the slot ends.
    typedPin.clear();
    if (!Modem3G::validPin(pin))
        return;
    NetworkState &state = NetworkState::instance();
    // The PIN is put between the quotes just as typed, which is why the check has to come first.
    // For 1234 the command is AT+CPIN="1234" and a line feed.
    state.simPinCommand = QStringLiteral("AT+CPIN=\"%1\"\n").arg(pin);
    char reply[ModemExchange::ReplySize];
    ModemExchange::send(NetworkPaths::modemPort(), state.simPinCommand.toLatin1().toStdString(),
                        reply, NetworkScreenHooks::installed().modemTiming);
}

void Net3GSettings::BackLabel_slot() {
    Net3gIni::Values &stored = values();
    // Set to 1 whatever it was before; the other three take the page's choices.
    stored.isWifiMode = 1;
    stored.searchMode = searchMode;
    stored.manualSearchMode = manualNetMode;
    stored.autoSearchMode = autoNetMode;
    // The values in memory are changed before the file is written, so the next page shows them
    // whatever becomes of the file.
    Net3gIni::write(stored);
    DeviceCommands::instance().run(NetworkPaths::modemPower(), {"0"});
    close();
}

// With an empty body the event stays accepted and does not travel on to the parent widget, as it
// would from the base class.
void Net3GSettings::mouseReleaseEvent(QMouseEvent *) {}

void Net3GSettings::keyPressEvent(QKeyEvent *event) {
    qDebug() << "Do With 3Gsettings Key Press Event" << event->key();
    // Raised while the key is handled. The cases leave by break and not by return, so that the
    // lowering and the refresh request after the switch are reached.
    SlotpressBusy = 1;
    switch (event->key()) {
    case 12:
        searchMode_a_slot();
        break;
    case 6:
        searchMode_m_slot();
        break;
    case 2:
        searchMode_m_3g_slot();
        break;
    case 9:
        searchMode_m_ed_slot();
        break;
    case 8:
        searchMode_a_3g_slot();
        break;
    case 7:
        searchMode_a_ed_slot();
        break;
    case 13:
    case 11:
        BackLabel_slot();
        break;
    case 4:
        PinEdit_slot();
        break;
    default:
        break;
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
}

// Nothing to draw here: the background label and the buttons are child widgets and paint
// themselves.
void Net3GSettings::paintEvent(QPaintEvent *) {}
