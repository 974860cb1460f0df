/*
 * Lays out a search result as two child labels at fixed places inside the row, and lets the row
 * grow or shrink as its caption gains or loses a second line.
 */
#include "BookSearchRow.h"

#include <QFont>

#include "MenuResources.h"
#include "SystemStatusInfo.h"

BookSearchRow::BookSearchRow(QWidget *parent) : QLabel(parent) {
    const QString family = uiFontFamily();
    m_caption = new QLabel(this);
    m_caption->setGeometry(0, 0, 364, 28);
    m_caption->setFont(QFont(family, 18, 50));
    m_detail = new QLabel(this);
    m_detail->setGeometry(0, 26, 364, 49);
    m_detail->setFont(QFont(family, 16, 50));
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void BookSearchRow::setCaption(const QString &caption) {
    const bool twoLines = caption.contains(QLatin1Char('\n'));
    // The two adjustments are exact opposites, 10 pixels at the top and 7 at the bottom, so they
    // may run only when the line count changes. Applied on each call, they would move the row
    // further every time.
    if (twoLines != m_twoLines) {
        m_twoLines = twoLines;
        const QRect row = geometry();
        setGeometry(twoLines ? row.adjusted(0, -10, 0, 7) : row.adjusted(0, 10, 0, -7));
        m_caption->setGeometry(0, 0, 364, twoLines ? 42 : 28);
        m_detail->setGeometry(0, twoLines ? 42 : 26, 364, twoLines ? 23 : 49);
    }
    m_caption->setText(caption);
}
