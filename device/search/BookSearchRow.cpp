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
