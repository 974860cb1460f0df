/*
 * Paints the input frame for the current InputMode and gives the input windows their common setup.
 * The edit line's text reaches it through editTextChanged_slot, which keeps ImLineEmpty up to
 * date, and paintEvent reads that flag to pick the bottom key's picture.
 */
#include "EImFrame.h"

#include "DeviceFont.h"
#include "DialogResources.h"
#include "EInputMethod.h"
#include "EinkGlobals.h"
#include "MultiTapTable.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

void setupImWindow(QWidget *window) {
    ensureDialogResources();
    // These windows must not take the focus, so that typing keeps going to the edit line.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette p = window->palette();
    p.setColor(QPalette::Active, QPalette::Window, Qt::white);
    // A window that is not activated is drawn with the Inactive colours, so white is needed there
    // too.
    p.setColor(QPalette::Inactive, QPalette::Window, Qt::white);
    window->setPalette(p);
    window->setAutoFillBackground(true);
    window->setFocusPolicy(Qt::NoFocus);
}

EImFrame::EImFrame(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    setupImWindow(this);
    setGeometry(523, 0, 76, 734);
}

void EImFrame::editTextChanged_slot(const QString &text) {
    // Repaints only when the line turns empty or stops being empty: "a" to "ab" changes nothing,
    // "a" to "" does.
    if (ImLineEmpty == text.isEmpty()) {
        return;
    }
    ImLineEmpty = text.isEmpty();
    update();
}

void EImFrame::paintEvent(QPaintEvent *) {
    ++m_paints;
    QPainter p(this);
    const int mode = InputMode;
    p.drawPixmap(0, 0,
                 QPixmap(mode == UpperCyrillicMode ? QStringLiteral(":/image/rusUp_frame.png")
                                                   : QStringLiteral(":/image/im_frame.png")));
    UiFreshMode = 2;
    p.drawPixmap(23, 680,
                 QPixmap(ImLineEmpty ? QStringLiteral(":/image/return.png")
                                     : QStringLiteral(":/image/im_backspace.png")));
    p.setFont(deviceFont(DefaultFontFamily, 18));
    p.setPen(Qt::black);
    if (mode == DigitsMode) {
        p.drawText(QRect(3, 601, 72, 66), Qt::AlignCenter,
                   QCoreApplication::translate("EImFrame", "9/0"));
    } else if (mode == PinyinMode) {
        p.drawPixmap(23, 621, QPixmap(QStringLiteral(":/image/im_enter.png")));
    } else {
        p.drawPixmap(27, 628, QPixmap(QStringLiteral(":/image/im_space.png")));
    }
    if (mode != UpperCyrillicMode) {
        for (int i = 0; i < 8; ++i) {
            // Group 1 sits at y 65 and group 8 at 534, ending at 600, just above the ninth key at
            // 601.
            p.drawText(QRect(3, 65 + 67 * i, 72, 66), Qt::AlignCenter,
                       MultiTapTable::group(i + 1, mode));
        }
    }
}
