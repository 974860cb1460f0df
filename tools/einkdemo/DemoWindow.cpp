/*
 * Shows forty books in pages of eight rows and moves through them by key code. A handler that
 * changes the screen updates the members, leaves its refresh request in the globals UiFreshMode
 * and UiFreshRect, and schedules a repaint with update(). paintEvent() runs later from the event
 * loop and draws from the members alone.
 */
#include "DemoWindow.h"

#include "EinkGlobals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

DemoWindow::DemoWindow(QWidget *parent) : QWidget(parent) {
    for (int i = 1; i <= 40; ++i) {
        m_items << QStringLiteral("Book %1").arg(i);
    }
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    m_status = QStringLiteral("Keys: 2-9 select, 14 next page, 15 previous, 10 refresh, 11 quit");
}

QRect DemoWindow::rowRect(int row) const {
    // Rows start 64 pixels apart and are 60 tall, leaving a gap of 4; the last, row 7, spans 568
    // to 628, clear of the status bar at 734.
    return QRect(40, 120 + row * 64, 520, 60);
}

QRect DemoWindow::statusRect() const {
    return QRect(2, 734, 596, 66);
}

void DemoWindow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QFont title = font();
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 30, width(), 60), Qt::AlignCenter,
               QStringLiteral("Quillo e-paper demo, page %1").arg(m_page + 1));

    QFont body = font();
    body.setPixelSize(28);
    p.setFont(body);
    for (int row = 0; row < Rows; ++row) {
        const int index = m_page * Rows + row;
        if (index >= m_items.size()) {
            break;
        }
        const QRect r = rowRect(row);
        if (row == m_row) {
            p.fillRect(r, Qt::black);
            p.setPen(Qt::white);
        } else {
            p.setPen(QPen(Qt::gray, 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
            p.setPen(Qt::black);
        }
        // The number shown is the key code that selects the row, hence row + 2.
        p.drawText(r.adjusted(20, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("%1.  %2").arg(row + 2).arg(m_items.at(index)));
    }

    p.fillRect(statusRect(), QColor(0xD0, 0xD0, 0xD0));
    QFont small = font();
    small.setPixelSize(20);
    p.setFont(small);
    p.setPen(Qt::black);
    p.drawText(statusRect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::TextWordWrap, m_status);
}

void DemoWindow::keyPressEvent(QKeyEvent *event) {
    const int code = event->key();
    if (code >= 2 && code <= 2 + Rows - 1) {
        select(code - 2);
    } else if (code == 14) {
        turnPage(1);
    } else if (code == 15) {
        turnPage(-1);
    } else if (code == 10) {
        showStatus(QStringLiteral("Full refresh (key 10)"));
        // Must follow showStatus(), which sets the mode to 1; the repaint is only scheduled by
        // then, so 0 is the value left standing.
        UiFreshMode = 0;
    } else if (code == 11) {
        QApplication::quit();
    } else {
        showStatus(QStringLiteral("Key %1").arg(code));
    }
}

void DemoWindow::select(int row) {
    // A last page may hold fewer than Rows items, and a key for a row beyond them is ignored.
    const int count = std::min(Rows, int(m_items.size()) - m_page * Rows);
    if (row >= count) {
        return;
    }
    // Taken before m_row changes, because the old row must be redrawn too. Going from row 1 to row
    // 4 covers y 184 to 436, including the rows between.
    const QRect area = rowRect(m_row).united(rowRect(row));
    m_row = row;
    UiFreshMode = 1;
    UiFreshRect = {area.x(), area.y(), area.width(), area.height()};
    update(area);
}

void DemoWindow::turnPage(int step) {
    const int pages = (int(m_items.size()) + Rows - 1) / Rows;
    // Adding pages keeps the sum from going negative, so paging wraps both ways: from page 0 a
    // step of -1 gives (0 - 1 + 5) % 5 = 4.
    m_page = (m_page + step + pages) % pages;
    m_row = 0;
    m_status = QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(pages);
    UiFreshMode = 2;
    update();
}

void DemoWindow::showStatus(const QString &text) {
    m_status = text;
    const QRect r = statusRect();
    UiFreshMode = 1;
    UiFreshRect = {r.x(), r.y(), r.width(), r.height()};
    update(r);
}
