/*
 * Draws two storage rows and turns a key into a file browser on the chosen storage. chooseStorage
 * replaces the global browser and connects its update_signal to update_slot, which picks the
 * refresh mode when the browser reports back. Key handling runs with the main timer stopped and
 * SlotpressBusy set.
 */
#include "MemorySelect.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "BoardControl.h"
#include "DeviceControl.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileBrowser.h"
#include "FileScreenHooks.h"
#include "MainTimer.h"
#include "PictureScreenStyle.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SearchGlobals.h"

namespace {

QLabel *memorySelectLabel(QWidget *parent, int y, int points, const QString &text) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(40, y, 520, 40);
    label->setFont(QFont(QStringLiteral("msyh"), points, QFont::Normal));
    label->setText(text);
    return label;
}

} // namespace

MemorySelect::MemorySelect(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    setPalette(PictureScreenStyle::screenPalette(palette()));
    UiFreshMode = 0;
    SystemCurStatusFlag = kStatus;
    titleLabel = memorySelectLabel(this, 12, 24, tr("File Explorer"));
    titleLabel->setPalette(PictureScreenStyle::whitePalette(palette()));
    flashLabel = memorySelectLabel(this, 145, 20, tr("Internal Memory"));
    cardLabel = memorySelectLabel(this, 212, 20, tr("SD Card"));
}

MemorySelect::~MemorySelect() = default;

bool MemorySelect::cardPresent() {
    return BoardControl::state(DeviceControl::SdDetect, 0) == 1;
}

// The card test comes before any change, so a refused choice keeps the old browser, the remembered
// storage and the status stack. Values other than 1 mean the flash.
bool MemorySelect::chooseStorage(int storage) {
    if (storage == 1 && !cardPresent()) {
        fileScreenHooks().message(3);
        return false;
    }
    FileBrowserStorage = storage == 1 ? 1 : 0;
    const std::string root =
        storage == 1 ? DeviceRoot::sdCardMountPoint() : DeviceRoot::flashMountPoint();
    pushScreenStatusOnly();
    delete FileBrowserWidget;
    // Cleared so that the global does not point at the deleted browser while the new one is
    // constructed.
    FileBrowserWidget = nullptr;
    auto *browser = new FileBrowser(QString::fromStdString(root));
    connect(browser, &FileBrowser::update_signal, this, &MemorySelect::update_slot);
    FileBrowserWidget = browser;
    browser->setGeometry(0, 0, 600, 800);
    browser->show();
    browser->activateWindow();
    return true;
}

void MemorySelect::update_slot(int code) {
    // Signals are ignored while another screen's status is in front or a delayed refresh is
    // already due.
    if (SystemCurStatusFlag != kStatus || UiNeedDelayFresh == 1) {
        return;
    }
    if (code == 1) {
        // The browser closed over the choice: shown again in full.
        UiFreshMode = 0;
        activateWindow();
        return;
    }
    UiFreshMode = 2;
}

void MemorySelect::keyPressEvent(QKeyEvent *event) {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
    switch (event->key()) {
    case kFlashKey:
        chooseStorage(0);
        break;
    case kCardKey:
        chooseStorage(1);
        break;
    case 10:
        UiFreshMode = 0;
        repaint();
        break;
    case 11:
        // The status comes off before update_signal goes out, so its receiver already finds the
        // earlier status.
        popScreenStatus();
        UiFreshMode = 0;
        close();
        emit update_signal(1);
        break;
    default:
        break;
    }
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

void MemorySelect::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 64, Qt::black);
    for (int k = 0; k < 3; ++k) {
        // Lines at y = 131, 198 and 265 enclose the two rows, whose labels start at 145 and 212.
        painter.drawLine(20, 131 + 67 * k, 599, 131 + 67 * k);
    }
}
