#include "BookFace.h"

#include <QDebug>
#include <QPainter>

#include "DeviceFont.h"
#include "ScreenStatus.h"

BookFace::BookFace(QWidget *parent, int faceKind) : QWidget(parent), kind(faceKind) {}

BookFace::~BookFace() = default;

void BookFace::setTitle(const QString &text) {
    title = text;
    update();
}

void BookFace::loadCover(const QString &path) {
    coverPath = path;
    if (!path.isEmpty()) {
        if (cover.load(path)) {
            qDebug() << "boobFace.load OK !!!";
        } else {
            qDebug() << "boobFace.load ERROR!!!";
            coverPath.clear();
        }
    }
    update();
}

void BookFace::setCover(const QPixmap &picture, int present) {
    if (present == 1) {
        coverPath = QStringLiteral("pixDir");
        cover = picture;
    } else {
        coverPath.clear();
    }
    update();
}

void BookFace::paintEvent(QPaintEvent *) {
    struct Look {
        int points;
        const char *frame;
        QRect coverBox;
        QRect titleBox;
    };
    const int status = SystemCurStatusFlag;
    const bool packages = status == 29 || status == 30;
    Look look;
    if (kind == 0 && status == 1) {
        look = {18, ":/image/bookface.png", QRect(11, 5, 82, 113), QRect(11, 7, 82, 113)};
    } else if (kind == 0 && status == 6) {
        look = {9, ":/image/newspaperface.png", QRect(0, 0, 110, 124), QRect(3, 3, 104, 25)};
    } else if (kind == 0 && packages) {
        look = {9, ":/image/life_finance_back.png", QRect(0, 0, 85, 85), QRect(0, 0, 85, 85)};
    } else if (kind == 1 && status == 1) {
        look = {18, ":/image/bstackface.png", QRect(9, 5, 124, 170), QRect(9, 5, 124, 170)};
    } else if (kind == 1 && status == 6) {
        look = {12, ":/image/nstackface.png", QRect(0, 0, 140, 180), QRect(3, 3, 137, 37)};
    } else if (kind == 1 && packages) {
        look = {title.isEmpty() ? 12 : 20, "", QRect(10, 5, 123, 123), QRect(10, 145, 123, 45)};
    } else {
        return;
    }
    QPainter painter(this);
    painter.setFont(deviceFont(DefaultFontFamily, look.points));
    if (*look.frame != '\0') {
        painter.drawPixmap(0, 0, QPixmap(QString::fromLatin1(look.frame)));
    }
    const bool hasCover = !coverPath.isEmpty();
    if (hasCover) {
        painter.drawPixmap(look.coverBox, cover);
    }
    if ((!hasCover || (kind == 1 && packages)) && !title.isEmpty()) {
        painter.drawText(look.titleBox, Qt::AlignCenter | Qt::TextWrapAnywhere, title);
    }
}
