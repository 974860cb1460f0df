/*
 * Shows a message whose picture, time and way of ending come from one table row looked up by kind.
 * The constructor sets the shared refresh and busy globals, builds the label and starts the timer
 * where the row asks for one. The timer then runs confirm_slot or close_slot, which set the
 * refresh mode before they end the dialog. Kinds that stay have no timer and wait for their
 * caller.
 */
#include "MessageDialog.h"

#include "DeviceFont.h"
#include "DialogResources.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MessageFrame.h"
#include "TextButton.h"

#include <QCoreApplication>
#include <QPixmap>

namespace {

// Counts constructed dialogs until they are destroyed, so one that has closed but still exists is
// included.
int messageDialogCount = 0;

using MessageDialogEnding = MessageDialog::Ending;

// The time matters only for rows ending in Confirm or Close; a row with Stays never starts the
// timer, hence its 0. Each key is also the text to translate, and the words shown when a picture
// named with a leading slash can't be loaded.
const MessageDialog::KindEntry messageDialogKinds[] = {
    {2, "Connecting ......", "", 0, MessageDialogEnding::Stays},
    {3, "Sd Connect!", "/insert_sd.png", 2000, MessageDialogEnding::Close},
    {4, "No Directory!", "/not_directory.png", 2000, MessageDialogEnding::Close},
    {5, "NO DICTIONARY", "", 2000, MessageDialogEnding::Close},
    {6, "LOADING", "/loading.png", 0, MessageDialogEnding::Stays},
    {7, "LOADING", "/loading.png", 400, MessageDialogEnding::Confirm},
    {9, "Low Power Off!", "/low_power.png", 0, MessageDialogEnding::Stays},
    {10, "Auto Power Off!", "/saving_power.png", 10000, MessageDialogEnding::Close},
    {11, "System Busy", "/system_busy.png", 2000, MessageDialogEnding::Close},
    {12, "Connecting Net", ":/image/net-connect_c.png", 0, MessageDialogEnding::Stays},
    {13, "Wifi Setting", ":/image/wifi-set-ok_c.png", 1000, MessageDialogEnding::Close},
    {14, "Connecting Fail", ":/image/net-connect-fail_c.png", 400, MessageDialogEnding::Close},
    {15, "File Download", ":/image/download.png", 0, MessageDialogEnding::Stays},
    {16, "Not support!", "/format_not_support.png", 2000, MessageDialogEnding::Close},
    {17, "FILE DO NOT EXIST", "/file_not_exist.png", 1000, MessageDialogEnding::Close},
    {18, "NO BOOKMARKS", "/no_bookmarks.png", 2000, MessageDialogEnding::Close},
    {19, "Copy File!", "/copy_image.png", 1000, MessageDialogEnding::Confirm},
    {20, "SD Update Error!", "/error_sd.png", 4000, MessageDialogEnding::Confirm},
    {21, "NO SPACE!", "/Nospace.png", 2000, MessageDialogEnding::Close},
    {24, "LOADING", "/loading.png", 0, MessageDialogEnding::Stays},
    {26, "usb static Connect1", "/datatransfer.png", 2000, MessageDialogEnding::Confirm},
    {27, "big file!", "/bigfile.png", 400, MessageDialogEnding::Confirm},
    {29, "wifimodufail", ":/image/wifimodfail.png", 400, MessageDialogEnding::Confirm},
    {30, "wifimoduok", ":/image/wifimodok.png", 400, MessageDialogEnding::Confirm},
    {31, "setwifiprotfail", ":/image/wifiportfail.png", 400, MessageDialogEnding::Confirm},
    {32, "setwifiprotok", ":/image/wifiportok.png", 400, MessageDialogEnding::Confirm},
    {33, "setwifessidfail", ":/image/wifiessidfail.png", 400, MessageDialogEnding::Confirm},
    {34, "setwifessidok", ":/image/wifiessidok.png", 400, MessageDialogEnding::Confirm},
    {35, "getipfail", ":/image/wifiipfail.png", 400, MessageDialogEnding::Confirm},
    {36, "getipok", ":/image/wifiipok.png", 400, MessageDialogEnding::Confirm},
    {37, "umountwifi", ":/image/umnoutwifi.png", 400, MessageDialogEnding::Close},
    {38, "wifimod1", ":/image/wifimod1.png", 400, MessageDialogEnding::Close},
    {39, "wifimod2", ":/image/wifimod2.png", 400, MessageDialogEnding::Close},
    {40, "wifimod3", ":/image/wifimod3.png", 400, MessageDialogEnding::Close},
    {41, "File exist", "/file_exist.png", 1000, MessageDialogEnding::Close},
    {46, "Default message", "", 2000, MessageDialogEnding::Close},
    {47, "flash  format", "", 8000, MessageDialogEnding::Close},
};

// Keys of the kinds whose picture reads as a free text instead.
const char messageDialogTextKey[] = "Default message";
// Must match its table key exactly, including the two spaces, or kind 47 would no longer be
// recognised as the format text.
const char messageDialogFormatKey[] = "flash  format";
const int messageDialogFullScreenKind = 26;

QPalette messageDialogWhitePalette(QPalette palette) {
    palette.setColor(QPalette::Active, QPalette::Window, Qt::white);
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    return palette;
}

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const MessageDialog::KindEntry *MessageDialog::kindEntry(int kind) {
    for (const KindEntry &e : messageDialogKinds) {
        if (e.kind == kind) {
            return &e;
        }
    }
    return nullptr;
}

MessageDialog::MessageDialog(QWidget *parent, int kind) : QDialog(parent), msgKind(kind) {
    // Has to come before initMsgWidget, which looks for the pictures in these resources.
    ensureDialogResources();
    setPalette(messageDialogWhitePalette(palette()));
    setWindowFlags(Qt::FramelessWindowHint);

    if (kind == messageDialogFullScreenKind) {
        setGeometry(0, 0, 600, 800);
        UiFreshMode = 0;
    } else {
        setGeometry(2, 734, 596, 66);
        // Repeats the geometry set just above; the two must change together so that the refresh
        // covers the bar.
        UiFreshRect = {2, 734, 596, 66};
        UiFreshMode = 1;
    }

    setAutoFillBackground(false);
    ++messageDialogCount;
    SlotpressBusy = 1;
    // These five kinds clear the flag again. The others leave it at 1, and neither the slots nor
    // the destructor of this class resets it.
    if (kind == 9 || kind == 10 || kind == 12 || kind == 15 || kind == 24) {
        SlotpressBusy = 0;
    }

    // One firing is enough, since the slot ends the dialog; a repeating timer could call it again
    // while the object still exists.
    m_timer.setSingleShot(true);
    const KindEntry *entry = kindEntry(kind);
    if (entry == nullptr) {
        // No screen passes an unlisted kind; an empty label still makes
        // setMessageText and setMessageImage safe on it.
        msgLabel = new TextButton(this, false, QString());
        msgLabel->setGeometry(0, 0, 596, 66);
        // Leaves before any timer is started, so a dialog of an unlisted kind stays until its
        // caller ends it.
        return;
    }
    initMsgWidget(*entry);
    if (entry->ending == Ending::Confirm) {
        connect(&m_timer, &QTimer::timeout, this, &MessageDialog::confirm_slot);
        // The time runs from construction, not from the moment the dialog is shown. Kind 7, for
        // example, is due 400 ms after it was built, once an event loop is running.
        m_timer.start(entry->timeoutMs);
    } else if (entry->ending == Ending::Close) {
        connect(&m_timer, &QTimer::timeout, this, &MessageDialog::close_slot);
        m_timer.start(entry->timeoutMs);
    }
}

MessageDialog::~MessageDialog() {
    --messageDialogCount;
}

// Builds the label for a listed kind. Usually it ends with a picture; kind 47 gets only a font,
// and kind 46 gets a font and palette with an empty picture, so their words have to come through
// setMessageText.
void MessageDialog::initMsgWidget(const KindEntry &entry) {
    const QString text = QCoreApplication::translate("MessageDialog", entry.key);
    msgLabel = new TextButton(this, false, QString());
    if (entry.kind == messageDialogFullScreenKind) {
        msgLabel->setGeometry(0, 0, 600, 800);
    } else {
        msgLabel->setGeometry(0, 0, 596, 66);
    }

    const QString picture = QLatin1String(entry.picture);
    // The picture name has three forms. "/loading.png" loses its slash and goes through
    // languagePicture, which adds its own and can fall back to English; a name starting with
    // ":/image/" is used as it stands; an empty name leaves just the folder.
    const QString path = picture.startsWith(QLatin1Char('/')) ? languagePicture(picture.mid(1))
                         : picture.startsWith(QLatin1String(":/image/"))
                             ? picture
                             : languageImageFolder() + picture;

    // The comparison is made on translated text, not on the kind, so a translation must not give
    // another key the same words as this one.
    const bool freeText =
        text == QCoreApplication::translate("MessageDialog", messageDialogTextKey);
    const bool formatText =
        text == QCoreApplication::translate("MessageDialog", messageDialogFormatKey);
    if (freeText) {
        msgLabel->setPalette(messageDialogWhitePalette(QPalette()));
        msgLabel->setGeometry(0, 0, 596, 66);
        msgLabel->setFont(deviceFont(QStringLiteral("msyh"), 20));
        msgLabel->show();
    } else if (formatText) {
        msgLabel->setFont(deviceFont(QStringLiteral("msyh"), 24));
    }
    if (!formatText) {
        // The bare folder of a kind without picture loads as no picture.
        const QPixmap pixmap(path);
        // Only names with a leading slash fall back to words: kind 11 would read "System Busy". A
        // fixed ":/image/" picture that fails to load leaves the label without either.
        if (pixmap.isNull() && picture.startsWith(QLatin1Char('/'))) {
            // No picture in the language nor in English: the kind's words.
            msgLabel->setFont(deviceFont(QStringLiteral("msyh"), 20));
            msgLabel->setText(text);
            return;
        }
        msgLabel->setPixmap(pixmap);
    }
}

void MessageDialog::setMessageText(const QString &text) {
    msgLabel->setText(text);
}

void MessageDialog::setMessageImage(const QString &path) {
    msgLabel->setPixmap(QPixmap(path));
}

int MessageDialog::instanceCount() {
    return messageDialogCount;
}

// accept makes a running exec return Accepted, while close_slot makes it return Rejected; that is
// how a caller can tell the two endings apart.
void MessageDialog::confirm_slot() {
    UiFreshMode = 2;
    accept();
}

void MessageDialog::close_slot() {
    UiFreshMode = 2;
    close();
}

void MessageDialog::paintEvent(QPaintEvent *) {
    paintMessageFrame(this, 66);
}
