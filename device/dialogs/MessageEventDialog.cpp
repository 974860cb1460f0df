/*
 * Asks a question and turns two device keys into an answer, which leaves through the dialog
 * result, HotPowerPluginFlag or FormatConfirmed depending on the kind. The constructor picks the
 * prompt by kind and keyPressEvent handles the answer by the same kind, so a new question needs an
 * entry in both. Key handling stops the main timer first, and the closing helpers or the end of
 * the handler start it again.
 */
#include "MessageEventDialog.h"

#include "DeviceFont.h"
#include "DialogResources.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MessageFrame.h"
#include "TextButton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPixmap>

namespace {

int messageEventDialogCount = 0;

struct MessageEventKind {
    int kind;
    const char *key;
};

const MessageEventKind messageEventKinds[] = {
    {8, "Power Off!"},         {25, "usb static Connect"}, {42, "autodownload_ok"},
    {43, "autodownload_fail"}, {44, "format_comfirm"},     {45, "setdatetime"},
};

// Null marks an unlisted kind; the constructor then builds no label, and label() stays null.
const char *messageEventKey(int kind) {
    for (const MessageEventKind &e : messageEventKinds) {
        if (e.kind == kind) {
            return e.key;
        }
    }
    return nullptr;
}

QString messageEventTr(const char *key) {
    return QCoreApplication::translate("MessageEventDialog", key);
}

const char messageEventDatePrompt[] = QT_TRANSLATE_NOOP(
    "MessageEventDialog",
    "please input correct date and time:\nYear:yyyy Mounth:MM Day dd\nHour:hh Minute:mm");

// The device's buttons as the question reads them.
const int messageEventUpKey = 3;
const int messageEventDownKey = 11;

} // namespace

MessageEventDialog::MessageEventDialog(QWidget *parent, int kind) : QDialog(parent), msgKind(kind) {
    ensureDialogResources();
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(2, 662, 596, 134);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::black);
    setPalette(p);

    // Same rectangle as the geometry above; keep the two equal.
    UiFreshRect = {2, 662, 596, 134};
    UiFreshMode = 1;

    ++messageEventDialogCount;
    SlotpressBusy = 0;

    if (const char *key = messageEventKey(kind)) {
        initEventWidget(messageEventTr(key));
    }
}

MessageEventDialog::~MessageEventDialog() {
    --messageEventDialogCount;
}

int MessageEventDialog::instanceCount() {
    return messageEventDialogCount;
}

QString MessageEventDialog::picturePath(int kind) {
    switch (kind) {
    case 8:
        return languagePicture(QStringLiteral("power-off.png"));
    // The picture follows FlashEnable just as keyPressEvent does, where the upper key answers this
    // kind only while FlashEnable is not 0.
    case 25:
        return languagePicture(FlashEnable != 0 ? QStringLiteral("usbstaticconnect.png")
                                                : QStringLiteral("usb_halvorn.png"));
    case 42:
        return QStringLiteral(":/image/autodownok.png");
    case 43:
        return QStringLiteral(":/image/autodownfail.png");
    case 44:
        return languagePicture(QStringLiteral("format_confirm.png"));
    default:
        return QString();
    }
}

void MessageEventDialog::initEventWidget(const QString &text) {
    msgLabel = new TextButton(this, false, QString());
    msgLabel->setGeometry(0, 0, 596, 134);
    // Kind 45 is recognised by its translated key, so no other key here may be translated to the
    // same words. It shows a text prompt instead of a picture.
    if (text == messageEventTr("setdatetime")) {
        QPalette p;
        p.setColor(QPalette::Active, QPalette::Window, Qt::white);
        p.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        msgLabel->setPalette(p);
        msgLabel->setGeometry(54, 4, 500, 126);
        msgLabel->setFont(deviceFont(DefaultFontFamily, 30));
        msgLabel->setText(messageEventTr(messageEventDatePrompt));
        // Replaces the mode 1 that the constructor set just before this call.
        UiFreshMode = 2;
        msgLabel->show();
        return;
    }
    msgLabel->setPixmap(QPixmap(picturePath(msgKind)));
}

// Ends exec with Accepted, where close_slot gives Rejected. Neither restarts the main timer; that
// is left to the caller of the slot.
void MessageEventDialog::confirm_slot() {
    UiFreshMode = 0;
    accept();
}

void MessageEventDialog::close_slot() {
    UiFreshMode = 0;
    close();
}

// Leaves the same state as the lower key on kind 25: flag at 1, dialog closed, timer running.
void MessageEventDialog::auto_close_slot() {
    HotPowerPluginFlag = 1;
    close_slot();
    MainTimer::startMainTimer();
}

void MessageEventDialog::closeAndRestartTimer() {
    close_slot();
    MainTimer::startMainTimer();
}

// The base class handler is not called, so Escape and Enter do not end the dialog the way they do
// in a plain QDialog.
void MessageEventDialog::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    MainTimer::stopMainTimer();
    switch (msgKind) {
    case 8:
        // The flag is raised only while the answer is carried out and falls again for any key,
        // even one that answers nothing.
        SlotpressBusy = 1;
        if (key == messageEventUpKey) {
            confirm_slot();
        } else if (key == messageEventDownKey) {
            close_slot();
        }
        SlotpressBusy = 0;
        break;
    case 25:
        // With FlashEnable at 0 the upper key matches neither branch and the question stays open.
        if (FlashEnable != 0 && key == messageEventUpKey) {
            HotPowerPluginFlag = 0;
            closeAndRestartTimer();
        } else if (key == messageEventDownKey) {
            HotPowerPluginFlag = 1;
            closeAndRestartTimer();
        }
        break;
    case 42:
    case 43:
    case 45:
        if (key == messageEventDownKey) {
            closeAndRestartTimer();
        }
        break;
    case 44:
        if (key == messageEventUpKey || key == messageEventDownKey) {
            // The answer is stored before the dialog closes, so it is already there when the
            // caller goes on. Upper key stores 1, lower key 0.
            FormatConfirmed = key == messageEventUpKey ? 1 : 0;
            closeAndRestartTimer();
        }
        break;
    default:
        break;
    }
    // A USB question keeps the polling timer stopped until it is answered.
    if (msgKind != 25) {
        // For kind 8 this is the only restart, as its slots do not touch the timer.
        MainTimer::startMainTimer();
    }
}

void MessageEventDialog::paintEvent(QPaintEvent *) {
    paintMessageFrame(this, 134);
}
