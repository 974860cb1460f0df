/*
 * Paints the menu pictures in greyscale. A menu kind or language page starts as a white canvas;
 * each caption gets the band beside its key, converted from screen to picture coordinates, and one
 * shared routine draws the row there. Because bands are screen positions and a picture starts at
 * its kind's y, moving a kind also moves its rows. The version picture shares only the canvas and
 * the font.
 */
#include "MenuPictures.h"

#include "MenuEntries.h"
#include "MenuResources.h"

#include <QFont>
#include <QPainter>

namespace {

const int menuPicturesGrey = 0x60;

QFont menuPicturesFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// One row: its frame, the caption and an arrow at the key's side, clipped
// to the row's band.
void menuPicturesRow(QPainter &p, const QRect &row, const QString &caption) {
    // The save and restore pair keeps one row's clip, pen, brush and font from carrying over into
    // later drawing.
    p.save();
    p.setClipRect(row);
    p.setPen(QColor(menuPicturesGrey, menuPicturesGrey, menuPicturesGrey));
    p.drawLine(row.left() + 4, row.top() + 1, row.right() - 4, row.top() + 1);
    p.setPen(Qt::black);
    const int arrowX = row.right() - 12;
    const int mid = row.top() + row.height() / 2;
    QPolygon arrow;
    arrow << QPoint(arrowX, mid - 6) << QPoint(arrowX + 8, mid) << QPoint(arrowX, mid + 6);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    // The text box ends 20 pixels short of the row's right edge, 8 before the arrow, and starts
    // below the separator line.
    QRect text(row.left() + 8, row.top() + 4, row.width() - 28, row.height() - 8);
    int size = 18;
    // Sizes 18 down to 11 are measured. If none fits, the loop ends at 10, which is drawn
    // unmeasured and clipped to the row. The width is tested as well because a single long word
    // cannot wrap and makes the bounds wider than the box.
    for (; size > 10; --size) {
        p.setFont(menuPicturesFont(size));
        const QRect need = p.boundingRect(text, Qt::AlignVCenter | Qt::TextWordWrap, caption);
        if (need.height() <= text.height() && need.width() <= text.width()) {
            break;
        }
    }
    p.setFont(menuPicturesFont(size));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, caption);
    p.restore();
}

QImage menuPicturesCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    // A new QImage of a given size has undefined pixels, so it must be filled before anything is
    // drawn.
    image.fill(Qt::white);
    return image;
}

// The band's rectangle in the coordinates of a picture whose top lies at
// screen y top, limited to the picture.
QRect menuPicturesBand(int band, int top, const QSize &size) {
    // With a top of 70, band 1 starts at 67 - 70 = -3 and is cut to rows 0 to 63, 64 pixels high.
    // A band wholly outside the picture gives an empty rectangle, which the callers skip.
    return QRect(0, MenuBandPitch * band - top, size.width(), MenuBandPitch)
        .intersected(QRect(QPoint(0, 0), size));
}

} // namespace

QImage renderMenuPicture(int kindNumber, const MenuCaptionTranslator &translate) {
    const MenuKind *kind = menuKind(kindNumber);
    if (kind == nullptr || kindNumber == 16) {
        return QImage();
    }
    QImage image = menuPicturesCanvas(kind->labelWidth, kind->labelHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const MenuEntry &entry : menuEntries()) {
        if (entry.kind != kindNumber) {
            continue;
        }
        const QRect row = menuPicturesBand(entry.band, kind->y, image.size());
        if (!row.isEmpty()) {
            menuPicturesRow(p, row, translate(entry.caption));
        }
    }
    return image;
}

QImage renderLanguagePage(const LanguageMenuList &list, int page,
                          const MenuCaptionTranslator &translate) {
    const MenuKind *kind = menuKind(16);
    // The height of 737 is eleven bands of 67 pixels, one for each position drawn below.
    QImage image = menuPicturesCanvas(156, 737);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (int position = 1; position <= 11; ++position) {
        QString caption;
        if (position == 11) {
            caption = translate("Return");
        } else {
            const LanguageMenuPosition at = languageMenuPosition(list, page, position);
            switch (at.kind) {
            case LanguageMenuPosition::Language:
                // Language names bypass the translator, so they read the same in every interface
                // language.
                caption = languageDisplayName(at.language);
                break;
            case LanguageMenuPosition::Previous:
                caption = translate("Previous Page");
                break;
            case LanguageMenuPosition::Next:
                caption = translate("Next Page");
                break;
            case LanguageMenuPosition::Empty:
                // This continues the for loop, not just the switch, so an empty position leaves
                // its band white.
                continue;
            }
        }
        // Position p lies in band p beside its key.
        const QRect row = menuPicturesBand(position, kind->y, image.size());
        if (!row.isEmpty()) {
            menuPicturesRow(p, row, caption);
        }
    }
    return image;
}

QImage renderVersionPicture(const QString &version) {
    QImage image = menuPicturesCanvas(500, 540);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);
    p.setFont(menuPicturesFont(40));
    p.drawText(QRect(0, 120, 500, 80), Qt::AlignCenter, QStringLiteral("Quillo"));
    p.setFont(menuPicturesFont(22));
    p.drawText(QRect(0, 220, 500, 40), Qt::AlignCenter, QStringLiteral("Version ") + version);
    // No brush is set, so the frame leaves the text inside it visible.
    p.drawRect(40, 80, 419, 240);
    return image;
}
