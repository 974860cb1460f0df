/*
 * Paints one shelf entry as a tile holding a cover or a title. The calls that set a title or cover
 * store it and ask for a repaint; paintEvent then picks a layout from the tile's kind and the
 * current status. A non-empty myCoverPath is what counts as having a cover, so myCover may still
 * hold an old picture that is not drawn. showCoverOf ends in either setCover or loadCover.
 */
#include "BookFace.h"

#include <QFileInfo>
#include <QPainter>
#include <QTextOption>

#include <cstdio>

#include "CoverDBHandle.h"
#include "DeviceFont.h"
#include "DeviceRoot.h"
#include "KXQtPictureReader.h"
#include "ScreenStatus.h"
#include "ShelfLook.h"

namespace {

// How a tile draws on a shelf: frame picture, cover box, title box, font
// size, and whether the title shows under a cover too.
struct BookFaceLayout {
    const char *frame;
    QRect cover;
    QRect title;
    int pointSize;
    bool titleUnderCover;
};

// Returns true only for the pairs of kind and status listed here. On false the layout is left as
// it came, so the caller must not read it.
bool bookFaceLayoutOf(int kind, int status, BookFaceLayout &layout) {
    const bool serviceShelf = status == 29 || status == 30;
    if (kind == 0) {
        if (status == 1) {
            layout = {":/image/bookface.png", QRect(11, 5, 82, 113), QRect(11, 7, 82, 113), 18,
                      false};
        } else if (status == 6) {
            layout = {":/image/newspaperface.png", QRect(0, 0, 110, 124), QRect(3, 3, 104, 25), 9,
                      false};
        } else if (serviceShelf) {
            layout = {":/image/life_finance_back.png", QRect(0, 0, 85, 85), QRect(0, 0, 85, 85), 9,
                      false};
        } else {
            return false;
        }
        return true;
    }
    if (kind == 1) {
        if (status == 1) {
            layout = {":/image/bstackface.png", QRect(9, 5, 124, 170), QRect(9, 5, 124, 170), 18,
                      false};
        } else if (status == 6) {
            layout = {":/image/nstackface.png", QRect(0, 0, 140, 180), QRect(3, 3, 137, 37), 12,
                      false};
        } else if (serviceShelf) {
            // The cover box ends at y 128 and the title box starts at y 145, so both can show at
            // once. The null frame makes paintEvent skip the frame picture.
            layout = {nullptr, QRect(10, 5, 123, 123), QRect(10, 145, 123, 45), 12, true};
        } else {
            return false;
        }
        return true;
    }
    return false;
}

} // namespace

BookFace::BookFace(QWidget *parent, int kind) : QWidget(parent), myKind(kind) {
    ShelfLook::usePictures();
}

BookFace::~BookFace() = default;

void BookFace::setTitle(const QString &text) {
    myTitle = text;
    update();
}

void BookFace::loadCover(const QString &path) {
    myCoverPath = path;
    if (!path.isEmpty()) {
        // The cover file came with a package: decoded within the device's
        // memory, or not shown.
        const QImage cover = KXQtPictureReader::readFile(path);
        if (!cover.isNull()) {
            myCover = QPixmap::fromImage(cover);
            std::printf("boobFace.load OK !!!\n");
        } else {
            std::printf("boobFace.load ERROR!!!\n");
            // Emptying the path is enough to bring the title back, although myCover keeps the
            // picture it had.
            myCoverPath.clear();
        }
    }
    update();
}

void BookFace::setCover(const QPixmap &picture, int present) {
    if (present == 1) {
        // A marker, not a file: it only makes the path non-empty, and coverPath() returns it as it
        // stands.
        myCoverPath = QStringLiteral("pixDir");
        myCover = picture;
    } else {
        myCoverPath.clear();
    }
    update();
}

void BookFace::showCoverOf(int bookId, const QString &devicePath) {
    if (bookId != 0) {
        QPixmap picture;
        CoverDBHandle().readBookCoverImage(bookId, picture, ShelfLook::coverDatabaseOf(devicePath));
        if (!picture.isNull()) {
            setCover(picture, 1);
            return;
        }
    }
    // Reached for a zero id and for a database that gave no picture. The name is joined on without
    // a slash.
    const QString beside = QString::fromStdString(DeviceRoot::map(devicePath.toStdString())) +
                           QStringLiteral("quillocover.bmp");
    loadCover(QFileInfo::exists(beside) ? beside : QString());
}

void BookFace::paintEvent(QPaintEvent *) {
    BookFaceLayout layout;
    if (!bookFaceLayoutOf(myKind, SystemCurStatusFlag, layout)) {
        return;
    }
    QPainter painter(this);
    int pointSize = layout.pointSize;
    // A title that may stand under a cover is drawn at 20 points instead of the layout's own size.
    if (layout.titleUnderCover && !myTitle.isEmpty()) {
        pointSize = 20;
    }
    painter.setFont(deviceFont(DefaultFontFamily, pointSize));
    if (layout.frame != nullptr) {
        painter.drawPixmap(0, 0, QPixmap(QString::fromLatin1(layout.frame)));
    }
    const bool cover = !myCoverPath.isEmpty();
    if (cover) {
        painter.drawPixmap(layout.cover, myCover);
    }
    if ((!cover || layout.titleUnderCover) && !myTitle.isEmpty()) {
        QTextOption option(Qt::AlignCenter);
        // Lets a long word without a break wrap inside the narrow title box.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(layout.title), myTitle, option);
    }
}
