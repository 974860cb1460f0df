/*
 * Draws one menu row by hand on top of an otherwise empty push button. The setters store the
 * caption and picture and ask for a repaint; painting then takes its measures from layoutFor,
 * which reads the global language, menu kind and screen status each time, so a change in those
 * shows only at the next repaint.
 */
#include "QCustButton.h"

#include "MenuGlobals.h"
#include "MenuResources.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

#include <QFont>
#include <QPainter>

#include <cstdio>

namespace {

bool qCustButtonWideLanguage() {
    const int lang = systemStatusInfo.flag_lang;
    return lang == 6 || lang == 10 || lang == 11;
}

} // namespace

QCustButton::QCustButton(QWidget *parent) : QPushButton(parent) {
    QPushButton::setFont(QFont(uiFontFamily(), MenuFontSizes[1], 50, false));
}

QCustButton::~QCustButton() = default;

void QCustButton::setText(const QString &text) {
    // The base button's own text stays empty, otherwise QPushButton would paint the caption a
    // second time.
    m_caption = text;
    update();
}

void QCustButton::setPixmap(const QPixmap &pixmap) {
    m_pixmap = pixmap;
    update();
}

void QCustButton::mousePressEvent(QMouseEvent *) {}

void QCustButton::mouseReleaseEvent(QMouseEvent *) {}

QCustButton::Layout QCustButton::layoutFor(const QSize &pictureSize) {
    Layout layout;
    const bool wide = qCustButtonWideLanguage();
    layout.frameWidth = wide && (MenuFlag == 0 || MenuFlag == 15) ? 188 : 150;
    // The picture's right edge is fixed at 142: one 44 pixels wide starts at 98, or at 136 in the
    // wide layout.
    const int x = 142 - pictureSize.width();
    // Halved towards minus infinity, as a signed shift does.
    const int diff = 67 - pictureSize.height();
    // A height of 44 gives 23 / 2 = 11. A height of 70 gives -3 and so -2, where plain division
    // would give -1.
    layout.pictureTop = diff >= 0 ? diff / 2 : -((-diff + 1) / 2);
    const bool wideLayout =
        wide && MenuFlag == 0 && SystemCurStatusFlag != 7 && SystemCurStatusFlag != TextInputStatus;
    layout.pictureLeft = wideLayout ? x + 38 : x;
    layout.captionRect = QRect(QPoint(5, 6), QPoint(wideLayout ? x + 39 : x + 1, 60));
    layout.captionPoints = systemStatusInfo.flag_lang == 10 && MenuFlag == 15 ? 14 : 18;
    return layout;
}

void QCustButton::paintEvent(QPaintEvent *event) {
    // The base paints first, because it would otherwise cover the lines, picture and caption.
    QPushButton::paintEvent(event);
    QPainter p(this);
    const Layout layout = layoutFor(m_pixmap.isNull() ? QSize(0, 0) : m_pixmap.size());
    if (layout.frameWidth == 188) {
        std::printf("MenuFlag = %d,flag_lang = %d\n", MenuFlag, systemStatusInfo.flag_lang);
    }
    const int w = layout.frameWidth;
    p.drawLine(0, 0, w, 0);
    p.drawLine(w, 0, w, 67);
    p.drawLine(0, 0, 0, 67);
    p.setFont(QFont(uiFontFamily(), layout.captionPoints, 50, false));
    if (!m_pixmap.isNull()) {
        p.drawPixmap(layout.pictureLeft, layout.pictureTop, m_pixmap);
    }
    p.drawText(layout.captionRect, Qt::AlignVCenter | Qt::TextWordWrap, m_caption);
}
