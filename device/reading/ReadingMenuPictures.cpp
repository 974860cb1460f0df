#include "ReadingMenuPictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include "ReadingMenuTable.h"

namespace {

const int readingMenuPicturesGrey = 0x60;

QFont readingMenuPicturesFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

QImage readingMenuPicturesCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    return image;
}

QRect readingMenuPicturesBand(int band) {
    return QRect(0, ReadingMenuBandPitch * band, 150, ReadingMenuBandPitch)
        .intersected(QRect(0, 0, 150, 800));
}

// A row of the side panel: its rule, the caption (the largest size that
// fits) and an arrow at the key's side; marked rows are drawn inverted.
void readingMenuPicturesRow(QPainter &p, const QRect &row, const QString &caption, bool marked,
                            int fontPixels = 18) {
    p.save();
    p.setClipRect(row);
    const QColor ink = marked ? Qt::white : Qt::black;
    if (marked) {
        p.fillRect(row.adjusted(2, 3, -2, -2), Qt::black);
    }
    p.setPen(QColor(readingMenuPicturesGrey, readingMenuPicturesGrey, readingMenuPicturesGrey));
    p.drawLine(row.left() + 4, row.top() + 1, row.right() - 4, row.top() + 1);
    p.setPen(ink);
    p.setBrush(ink);
    const int arrowX = row.right() - 12;
    const int mid = row.top() + row.height() / 2;
    QPolygon arrow;
    arrow << QPoint(arrowX, mid - 6) << QPoint(arrowX + 8, mid) << QPoint(arrowX, mid + 6);
    p.drawPolygon(arrow);
    const QRect text(row.left() + 8, row.top() + 4, row.width() - 28, row.height() - 8);
    int size = fontPixels;
    for (; size > 10; --size) {
        p.setFont(readingMenuPicturesFont(size));
        const QRect need = p.boundingRect(text, Qt::AlignVCenter | Qt::TextWordWrap, caption);
        if (need.height() <= text.height() && need.width() <= text.width()) {
            break;
        }
    }
    p.setFont(readingMenuPicturesFont(size));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, caption);
    p.restore();
}

// The panel's left edge against the page.
void readingMenuPicturesFrame(QPainter &p) {
    p.setPen(Qt::black);
    p.drawLine(0, 0, 0, 799);
    p.drawLine(1, 0, 1, 799);
}

// A side-panel menu of the table in one language.
QImage readingMenuPicturesSide(int level, bool russian) {
    QImage image = readingMenuPicturesCanvas(150, 800);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    readingMenuPicturesFrame(p);
    for (const ReadingMenuRow &row : readingMenuRows()) {
        if (row.level != level || row.caption == nullptr) {
            continue;
        }
        const int band = readingMenuKeyBand(row.key);
        if (band >= 0) {
            readingMenuPicturesRow(p, readingMenuPicturesBand(band),
                                   QString::fromUtf8(russian ? row.captionRu : row.caption), false);
        }
    }
    readingMenuPicturesRow(p, readingMenuPicturesBand(11),
                           russian ? QStringLiteral("Назад") : QStringLiteral("Back"), false);
    return image;
}

// A value menu: the rows of the level's action, the value at entry marked.
// Font sizes are shown as letters of growing size, so that one picture
// serves the engine's sizes and the page view's zoom steps alike.
QImage readingMenuPicturesValues(int level, int markedEntry) {
    QImage image = readingMenuPicturesCanvas(150, 800);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    readingMenuPicturesFrame(p);
    int entry = 0;
    for (const ReadingMenuRow &row : readingMenuRows()) {
        if (row.level != level || (row.types & ReadingMenuEngine) == 0) {
            continue;
        }
        const QRect band = readingMenuPicturesBand(readingMenuKeyBand(row.key));
        const bool marked = entry == markedEntry;
        switch (row.action) {
        case ReadingMenuAction::FontSize:
            readingMenuPicturesRow(p, band, QStringLiteral("A"), marked, row.value - 4);
            break;
        case ReadingMenuAction::Margin: {
            // A page whose text block leaves margins of the row's width.
            readingMenuPicturesRow(p, band, QString(), marked);
            const QColor ink = marked ? Qt::white : Qt::black;
            const QRect page(band.left() + 30, band.top() + 12, 60, band.height() - 22);
            p.setPen(ink);
            p.setBrush(Qt::NoBrush);
            p.drawRect(page);
            const int margin = row.value / 6;
            for (int y = page.top() + 6; y < page.bottom() - 3; y += 6) {
                p.drawLine(page.left() + margin, y, page.right() - margin, y);
            }
            break;
        }
        case ReadingMenuAction::LineSpacing:
            readingMenuPicturesRow(p, band, QStringLiteral("%1%").arg(row.value), marked);
            break;
        default:
            break;
        }
        ++entry;
    }
    return image;
}

// The 20-pixel strip beside the page: a mark at each key that acts there
// and at the back key.
QImage readingMenuPicturesStrip(const QVector<int> &keys) {
    QImage image = readingMenuPicturesCanvas(20, 800);
    QPainter p(&image);
    p.setPen(QColor(readingMenuPicturesGrey, readingMenuPicturesGrey, readingMenuPicturesGrey));
    p.drawLine(1, 0, 1, 799);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    QVector<int> marked = keys;
    marked << 11;
    for (int key : marked) {
        const int band = readingMenuKeyBand(key);
        const int mid = band * ReadingMenuBandPitch + ReadingMenuBandPitch / 2;
        QPolygon arrow;
        arrow << QPoint(8, mid - 5) << QPoint(15, mid) << QPoint(8, mid + 5);
        p.drawPolygon(arrow);
    }
    return image;
}

// The busy square: six dots on a ring, the one of the phase dark.
QImage readingMenuPicturesBusy(int phase) {
    QImage image = readingMenuPicturesCanvas(34, 34);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 33, 33);
    const QPoint dots[6] = {{17, 7}, {26, 12}, {26, 22}, {17, 27}, {8, 22}, {8, 12}};
    for (int i = 0; i < 6; ++i) {
        p.setBrush(i == phase ? Qt::black : QColor(0xC0, 0xC0, 0xC0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(dots[i], 3, 3);
    }
    return image;
}

QImage readingMenuPicturesDictionaryPanel() {
    QImage image = readingMenuPicturesCanvas(596, 134);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 2, 592, 130), 10, 10);
    return image;
}

// The strips by name, with the keys each marks.
struct ReadingMenuPicturesStrip {
    const char *name;
    QVector<int> keys;
};

const QVector<ReadingMenuPicturesStrip> &readingMenuPicturesStrips() {
    static const QVector<ReadingMenuPicturesStrip> strips = {
        // Level 0 with the forward keys: menu, page turns and jumps.
        {"book_mainmenu1.png", {10, 2, 6, 8, 9}},
        // Level 2, the search: menu, next and previous hit.
        {"book_mainmenu3.png", {10, 2, 9}},
        // Level 3, the contents: its ten rows.
        {"book_mainmenu4.png", {5, 4, 12, 6, 2, 9, 8, 7, 13, 3}},
        // A zoomed page (panning) and the dictionary's word steps.
        {"book_mainmenu10.png", {10, 2, 6, 8, 9}},
        // The user manual with and without the forward keys.
        {"book_mainmenu11.png", {2, 9}},
        {"book_mainmenu12.png", {}},
        // Level 0 without the forward keys: the menu only.
        {"book_mainmenu13.png", {10}},
        // Level 25, a marked link: menu, follow, next and previous link.
        {"book_mainmenu14.png", {10, 2, 8, 9}},
    };
    return strips;
}

// The side-panel menus in a language folder, by level.
struct ReadingMenuPicturesSide {
    int level;
    const char *name;
};

const ReadingMenuPicturesSide readingMenuPicturesSides[] = {
    {1, "/book_mainmenu2.png"},  {4, "/book_mainmenu5.png"},  {5, "/book_mainmenu6.png"},
    {6, "/book_mainmenu7.png"},  {7, "/decode_ea1.png"},      {8, "/decode_ea2.png"},
    {9, "/decode_ea3.png"},      {10, "/decode_eu1.png"},     {11, "/decode_eu2.png"},
    {12, "/decode_eu3.png"},     {13, "/decode_wu1.png"},     {14, "/decode_wu2.png"},
    {15, "/decode_unicode.png"}, {16, "/book_mainmenu9.png"}, {17, "/book_mainmenu8.png"}};

// The value menus: level, the picture of each entry ("" is entry 0).
struct ReadingMenuPicturesValueSet {
    int level;
    const char *stem;
    int count;
};

const ReadingMenuPicturesValueSet readingMenuPicturesValueSets[] = {
    {22, "book_zoom", 6}, {23, "lrmaring", 3}, {24, "linepercent", 3}};

QString readingMenuPicturesValueName(const ReadingMenuPicturesValueSet &set, int entry) {
    return QString::fromLatin1(set.stem) + (entry == 0 ? QString() : QString::number(entry)) +
           QStringLiteral(".png");
}

} // namespace

QStringList readingMenuPictureNames() {
    QStringList names;
    for (const char *folder : {"English_Uk", "Russian"}) {
        for (const ReadingMenuPicturesSide &side : readingMenuPicturesSides) {
            names << QString::fromLatin1(folder) + QString::fromLatin1(side.name);
        }
    }
    for (const ReadingMenuPicturesStrip &strip : readingMenuPicturesStrips()) {
        names << QString::fromLatin1(strip.name);
    }
    for (const ReadingMenuPicturesValueSet &set : readingMenuPicturesValueSets) {
        for (int i = 0; i < set.count; ++i) {
            names << readingMenuPicturesValueName(set, i);
        }
    }
    for (int i = 1; i <= 6; ++i) {
        names << QStringLiteral("newemail%1.png").arg(i);
    }
    names << QStringLiteral("decodeset.png");
    return names;
}

QImage renderReadingMenuPicture(const QString &name) {
    for (const char *folder : {"English_Uk", "Russian"}) {
        const QString prefix = QString::fromLatin1(folder);
        for (const ReadingMenuPicturesSide &side : readingMenuPicturesSides) {
            if (name == prefix + QString::fromLatin1(side.name)) {
                return readingMenuPicturesSide(side.level, prefix == QLatin1String("Russian"));
            }
        }
    }
    for (const ReadingMenuPicturesStrip &strip : readingMenuPicturesStrips()) {
        if (name == QLatin1String(strip.name)) {
            return readingMenuPicturesStrip(strip.keys);
        }
    }
    for (const ReadingMenuPicturesValueSet &set : readingMenuPicturesValueSets) {
        for (int i = 0; i < set.count; ++i) {
            if (name == readingMenuPicturesValueName(set, i)) {
                return readingMenuPicturesValues(set.level, i);
            }
        }
    }
    for (int i = 1; i <= 6; ++i) {
        if (name == QStringLiteral("newemail%1.png").arg(i)) {
            return readingMenuPicturesBusy(i - 1);
        }
    }
    if (name == QLatin1String("decodeset.png")) {
        return readingMenuPicturesDictionaryPanel();
    }
    return QImage();
}
