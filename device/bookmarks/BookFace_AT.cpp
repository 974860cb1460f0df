/*
 * Paints one book tile: a background picture with either the cover or the title over it. The
 * setters store state and request a repaint, and paintEvent picks the cover whenever coverPath is
 * non-empty, whatever coverPixmap holds.
 */
#include "BookFace_AT.h"

#include <QDebug>
#include <QPainter>

#include "BookmarkScreenHooks.h"
#include "DeviceFont.h"
#include "KXQtPictureReader.h"

BookFace_AT::BookFace_AT(QWidget *parent) : QWidget(parent) {
    useBookmarkPictures();
}

BookFace_AT::~BookFace_AT() = default;

void BookFace_AT::setTitle(const QString &text) {
    title = text;
    update();
}

void BookFace_AT::setCoverPath(const QString &path) {
    coverPath = path;
    if (!path.isEmpty()) {
        // The cover lies on the card beside the book: its header is checked
        // before anything is allocated for it.
        const QImage cover = KXQtPictureReader::readFile(path);
        if (!cover.isNull()) {
            coverPixmap = QPixmap::fromImage(cover);
            qDebug() << "boobFace.load OK !!!";
        } else {
            qDebug() << "boobFace.load ERROR!!!";
            // An empty path sends paintEvent back to the title; an earlier pixmap may remain in
            // coverPixmap but is not drawn.
            coverPath.clear();
        }
    }
    update();
}

void BookFace_AT::setCoverPixmap(const QPixmap &cover, int flag) {
    if (flag == 1) {
        // Only a non-empty marker that selects the cover branch in paintEvent; it is not opened as
        // a file here.
        coverPath = QStringLiteral("pixDir");
        coverPixmap = cover;
    } else {
        coverPath.clear();
    }
    update();
}

void BookFace_AT::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(deviceFont(DefaultFontFamily, 18));
    painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/image/bookface.png")));
    if (coverPath.isEmpty()) {
        if (!title.isEmpty()) {
            painter.drawText(QRect(11, 7, 82, 113),
                             Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, title);
        }
        return;
    }
    if (!coverPixmap.isNull()) {
        // The cover is stretched to 82 x 113 whatever its proportions.
        painter.drawPixmap(QRect(11, 5, 82, 113), coverPixmap);
    }
}
