#include "EinkScreen.h"

#include "EinkBackingStore.h"
#include "EinkGlobals.h"
#include "EinkTransport.h"

#include <QPainter>
#include <QPixmap>
#include <QtFbSupport/private/qfbwindow_p.h>

namespace {
EinkScreen *currentScreen = nullptr;
}

EinkScreen::EinkScreen(EinkTransport *transport) : m_transport(transport) {
    currentScreen = this;
}

EinkScreen::~EinkScreen() {
    if (currentScreen == this) {
        currentScreen = nullptr;
    }
}

EinkScreen *EinkScreen::current() {
    return currentScreen;
}

bool EinkScreen::initialize() {
    mGeometry = QRect(0, 0, Width, Height);
    mDepth = 8;
    mFormat = QImage::Format_Grayscale8;
    // A six-inch panel at 4:3.
    mPhysicalSize = QSizeF(91.44, 121.92);
    // The screen memory is an ordinary block, white like the paper until
    // something is drawn; the panel shows only what a refresh loads.
    mScreenImage = QImage(mGeometry.size(), mFormat);
    if (mScreenImage.isNull()) {
        qWarning("Error: failed to allocate the e-paper screen memory.");
        return false;
    }
    mScreenImage.fill(0xFF);
    CalpageBusy = 0;
    calpageKeyFlag = 0;
    setNeedsRefresh(false);
    return true;
}

QDpi EinkScreen::logicalDpi() const {
    // The device's toolkit laid fonts out at 72 dots per inch, so a point
    // is a pixel and the screens' font sizes keep their look.
    return QDpi(72, 72);
}

QFbScreen::Flags EinkScreen::flags() const {
    // Every device screen places itself; the first one is not stretched.
    return DontForceFirstWindowToFullScreen;
}

QPixmap EinkScreen::grabWindow(WId, int x, int y, int width, int height) const {
    QRect area(x, y, width < 0 ? Width - x : width, height < 0 ? Height - y : height);
    return QPixmap::fromImage(mScreenImage.copy(area.intersected(mGeometry)));
}

void EinkScreen::setNeedsRefresh(bool flag) {
    m_needsRefresh = flag;
    if (!flag) {
        UiNeedDelayFresh = 1;
    }
}

int EinkScreen::displayControllerFd() const {
    return m_transport != nullptr ? m_transport->descriptor() : 0;
}

void EinkScreen::composePending() {
    if (!mRepaintRegion.isEmpty()) {
        doRedraw();
    }
}

QRegion EinkScreen::doRedraw() {
    const QRegion touched = mRepaintRegion.intersected(QRect(QPoint(0, 0), mGeometry.size()));
    mRepaintRegion = QRegion();
    if (touched.isEmpty()) {
        return touched;
    }
    QPainter painter(&mScreenImage);
    for (const QRect &rect : touched) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The stack holds the top window first.
        for (int i = mWindowStack.size() - 1; i >= 0; --i) {
            QFbWindow *window = mWindowStack.at(i);
            auto *store = static_cast<EinkBackingStore *>(window->backingStore());
            if (store == nullptr || !store->hasBeenFlushed() || !window->window()->isVisible()) {
                continue;
            }
            const QRect windowRect = window->geometry().translated(-mGeometry.topLeft());
            const QRect part = rect.intersected(windowRect);
            if (part.isEmpty()) {
                continue;
            }
            store->lock();
            painter.drawImage(part, store->image(), part.translated(-windowRect.topLeft()));
            store->unlock();
        }
    }
    // The contents reached the screen memory: the panel needs them when a
    // repaint that was not skipped brought them.
    const bool changed = m_contentsArrived || m_stackChanged;
    m_contentsArrived = false;
    m_stackChanged = false;
    if (changed) {
        setNeedsRefresh(true);
    }
    return touched;
}

void EinkScreen::markRepaint(bool &flag) {
    // The skip is used up by one repaint, not by one composition: a second
    // repaint in the same pass still reaches the panel.
    if (UiSkipFresh != 0) {
        UiSkipFresh = 0;
    } else {
        flag = true;
    }
}

void EinkScreen::removeWindow(QFbWindow *window) {
    QFbScreen::removeWindow(window);
    stackChanged();
}

void EinkScreen::raise(QFbWindow *window) {
    QFbScreen::raise(window);
    stackChanged();
}

void EinkScreen::lower(QFbWindow *window) {
    QFbScreen::lower(window);
    stackChanged();
}
