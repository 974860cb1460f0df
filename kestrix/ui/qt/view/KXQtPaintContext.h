#ifndef KXQTPAINTCONTEXT_H
#define KXQTPAINTCONTEXT_H

#include <QBrush>
#include <QFont>
#include <QPen>

#include "KXPaintContext.h"

class QPainter;
class QPixmap;

// The engine's paint context on the toolkit: views draw into an off-screen
// pixmap that the view widget copies to the screen. Text of ordinary book
// pages is measured with the device's width tables (KXViewHooks), as the
// pages were counted with them; only what the tables cannot answer goes to
// the font metrics.
class KXQtPaintContext : public KXPaintContext {
public:
    static const std::string DEFAULT_FAMILY; // "Helvetica"

    KXQtPaintContext();
    ~KXQtPaintContext() override;

    // Makes the canvas width x height (a canvas of another size is
    // replaced); a size of 0 or less leaves no canvas. The view widget calls
    // it before every paint.
    void setSize(int width, int height);
    // The canvas, null before the first setSize.
    const QPixmap *pixmap() const { return myPixmap; }

    void clear(KXColor color) override;

    void setFont(const std::string &family, int size, bool bold, bool italic) override;
    void setColor(KXColor color, int lineStyle = SOLID_LINE) override;
    void setFillColor(KXColor color, int fillStyle = SOLID_FILL) override;

    int width() const override;
    int height() const override;

    int stringWidth(const char *text, int length, bool rtl) const override;
    int metricsStringWidth(const char *text, int length, bool rtl) const override;
    int spaceWidth() const override;
    int stringHeight() const override;
    int descent() const override;
    void drawString(int x, int y, const char *text, int length, bool rtl) override;

    void drawImage(int x, int y, const KXImageData &image) override;
    void drawScaledImage(int x, int y, const KXImageData &image, int boxWidth, int boxHeight,
                         int scalingType) override;
    void drawPixmap(int x, int y, const QPixmap &pixmap) override;

    void drawLine(int x0, int y0, int x1, int y1) override;
    void fillRectangle(int x0, int y0, int x1, int y1) override;
    void clearRectangle(int x0, int y0, int x1, int y1) override;
    void drawFilledCircle(int x, int y, int r) override;

    std::string realFontFamilyName(const std::string &family) const override;

protected:
    void fillFamiliesList(std::vector<std::string> &families) const override;

private:
    bool isActive() const;
    bool measuresByMetrics() const;
    // What the measuring asks of the font in use, found once per font.
    struct FontFacts {
        bool valid = false;
        bool tall = false;         // font metrics height above 40 pixels
        bool boldOrItalic = false; // as the toolkit matched it
        int pixelSize = 0;
    };
    const FontFacts &fontFacts() const;

    QPainter *myPainter;
    QPixmap *myPixmap = nullptr;
    mutable int mySpaceWidth = -1;
    int myDescent = 0;

    bool myFontPending = false;
    std::string myPendingFamily;
    int myPendingSize = 0;
    bool myPendingBold = false;
    bool myPendingItalic = false;

    // The font, pen and brush in use; a new canvas starts its painter with
    // them, so a resize keeps what the cached metrics describe.
    QFont myFont;
    // The family last asked for, as the width tables name theirs.
    std::string myFamily;
    mutable FontFacts myFontFacts;
    QPen myPen;
    QBrush myBrush;
};

// Makes the paint context of a new engine application; the caller owns it.
// Engine start-up installs it as KXViewHooks::createPaintContext.
KXPaintContext *createQtPaintContext();

#endif // KXQTPAINTCONTEXT_H
