#ifndef KXQTPAINTCONTEXT_H
#define KXQTPAINTCONTEXT_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QString>

#include "KXPaintContext.h"

class QPainter;

// The engine's paint context on the toolkit: views draw into an off-screen
// pixmap that the view widget copies to the screen. Text of ordinary book
// pages is measured with the device's width tables (KXViewHooks), as the
// pages were counted with them; only what the tables cannot answer goes to
// the font metrics.
//
// A page turn would copy the whole canvas (1.8 MB at 580x800) to the screen
// after painting it; the view widget instead lends the context the painter
// of the screen for the paint (beginDirectPaint), and the context keeps the
// steps it drew, to draw them on the canvas only when the canvas is next
// asked for (a paint the engine did not request, a turned screen). The
// canvas is the same, pixel for pixel, as if it had been painted at once.
class KXQtPaintContext : public KXPaintContext {
public:
    static const std::string DEFAULT_FAMILY; // "Helvetica"

    KXQtPaintContext();
    ~KXQtPaintContext() override;

    // Makes the canvas width x height (a canvas of another size is
    // replaced); a size of 0 or less leaves no canvas. The view widget calls
    // it before every paint. The canvas's pixels and its painter are made
    // at the first drawing on it (or when it is asked for): a context that
    // only measures, as a page count's does, makes neither, nor loads the
    // toolkit's painting code.
    void setSize(int width, int height);
    // The canvas, null before the first setSize; what was drawn straight on
    // the screen since it was last asked for is drawn on it first.
    const QPixmap *pixmap() const;

    // Until endDirectPaint, the view draws with target (a painter begun on
    // the screen for the canvas's whole size) instead of on the canvas.
    // False, and nothing changes, where the target would not come out the
    // same as the canvas copied to it: no canvas, another pixel format or
    // pixel ratio, a painter that is not on an image.
    bool beginDirectPaint(QPainter *target);
    void endDirectPaint();
    // True while steps drawn straight on the screen wait to be drawn on the
    // canvas.
    bool hasKeptSteps() const { return !mySteps.empty(); }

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
    // A canvas size is set (in a GUI application) and, once the canvas is
    // made, its painter began on it.
    bool isActive() const;
    // Makes the canvas of the size set, if not made yet; isActive().
    bool ensureCanvas() const;

    // A drawing step made straight on the screen, kept to be made again on
    // the canvas. A step starts from the painter state of the step before;
    // the first step of the list is always a State.
    struct CanvasStep {
        enum Kind : unsigned char {
            State,         // font, pen, brush and layout direction of states[index]
            Fill,          // rectangle x0, y0, x1 (width), y1 (height) in color
            FillWithBrush, // the same in the painter's brush
            Text,          // texts' x1 bytes from index, at x0, y0, right to left or not
            Image,         // images[index] with its top-left corner at x0, y0
            Pixmap,        // pixmaps[index] at x0, y0
            Line,          // from x0, y0 to x1, y1, with both end points
            Ellipse,       // in the rectangle of corners x0, y0 and x1, y1
        };
        Kind kind;
        bool rightToLeft;
        int x0, y0, x1, y1;
        int index;
        QColor color;
    };
    struct CanvasState {
        QFont font;
        QPen pen;
        QBrush brush;
        Qt::LayoutDirection direction;
        std::uint32_t penKey;
        std::uint32_t brushKey;
    };
    // The colour and style a pen or brush was made of, as one number: two
    // pens of one key are equal, and comparing keys spares comparing the
    // pens' and brushes' colours, patterns and transforms at every word.
    static std::uint32_t styleKey(KXColor color, bool patterned) {
        return std::uint32_t(color.red) << 24 | std::uint32_t(color.green) << 16 |
               std::uint32_t(color.blue) << 8 | (patterned ? 1U : 0U);
    }
    // The key of the toolkit's own pen or brush, before one was set.
    static constexpr std::uint32_t UnsetStyleKey = 0xfe;
    // Called by every drawing step: while painting straight on the screen,
    // true when the step is to be kept (fullCanvas: the step covers the
    // whole canvas with an opaque colour, so the steps before it no longer
    // matter); on the canvas, draws what is kept first. A kept step is
    // preceded by the painter state it is drawn with when it is the first.
    bool beforeStep(bool fullCanvas = false);
    // Forgets every kept step, state and picture.
    void dropKeptSteps() const;
    CanvasStep &keepStep(CanvasStep::Kind kind, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0);
    void keepState() const;
    void drawKeptSteps() const;
    bool measuresByMetrics() const;
    // stringWidth once measuresByMetrics has said no: by the width tables.
    int tableStringWidth(const char *text, int length) const;
    // What the measuring asks of the font in use, found once per font.
    struct FontFacts {
        bool valid = false;
        bool tall = false;         // font metrics height above 40 pixels
        bool boldOrItalic = false; // as the toolkit matched it
        int pixelSize = 0;
        int descent = 0;
        // The font as the width tables' store knows it; empty without one.
        std::string key;
    };
    // Asked for every word measured: the facts found are answered inline.
    const FontFacts &fontFacts() const {
        return myFontFacts.valid ? myFontFacts : measureFontFacts();
    }
    const FontFacts &measureFontFacts() const;
    // The widths the font metrics gave words in the font in use, by the
    // words' bytes.
    std::unordered_map<std::string, int> &fontWordWidths() const;

    // Words measured by the font metrics, a table a font: a page repeats a
    // heading's or an italic passage's words, and the toolkit shapes each
    // word again at every measuring (a word of a few letters costs as much
    // as laying out a line by the tables). Kept for the run, as the fonts
    // themselves are; forgotten all at once when they grow past a bound.
    struct FontWords {
        QFont font;
        std::unordered_map<std::string, int> widths;
        FontFacts facts;
    };
    // myFontWords' entry of myFont, made when missing.
    FontWords &fontEntry() const;
    mutable std::vector<FontWords> myFontWords;
    // myFontWords' entry of myFont, -1 until found again after a change.
    mutable int myFontWordsAt = -1;
    mutable std::size_t myWordCount = 0;

    // The painter on the canvas, and the one the steps go to (the canvas's
    // or, while painting straight on the screen, the one lent).
    QPainter *myCanvasPainter;
    QPainter *myPainter;
    mutable QPixmap *myPixmap = nullptr;
    // The canvas's size as set; 0 by 0 for none.
    int myWidth = 0;
    int myHeight = 0;
    bool myDirect = false;
    // No step made yet since beginDirectPaint.
    bool myDirectUntouched = false;
    mutable std::vector<CanvasStep> mySteps;
    mutable std::vector<CanvasState> myStates;
    mutable std::vector<QPixmap> myPixmaps;
    mutable std::vector<QImage> myImages;
    // The bytes of the kept texts, one after the other. A string a word
    // kept until the next page would outlive the word by a whole paint,
    // and the allocator, finding hundreds of them freed at once at every
    // turn, would sort its free lists again where the words' strings
    // freed one by one are reused at once.
    mutable std::string myTexts;
    // The font, pen or brush changed since the last kept state: the next
    // kept step keeps the new state first. The text of a page sets its
    // colour at every word, mostly to the one it had.
    mutable bool myStateChanged = false;
    // The font metrics' space in myFont; -1 until measured, and again at
    // every font change.
    mutable int mySpaceWidth = -1;
    // Whether a font was set on the canvas: the descent is 0 until then.
    bool myFontMeasured = false;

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
    // Whether myFont's family is myFamily's (set by setFont once at least).
    bool myFamilySet = false;
    mutable FontFacts myFontFacts;
    QPen myPen;
    QBrush myBrush;
    std::uint32_t myPenKey = UnsetStyleKey;
    std::uint32_t myBrushKey = UnsetStyleKey;
};

// Makes the paint context of a new engine application; the caller owns it.
// Engine start-up installs it as KXViewHooks::createPaintContext.
KXPaintContext *createQtPaintContext();

#endif // KXQTPAINTCONTEXT_H
