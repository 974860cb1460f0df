#ifndef FIXEDWIDTHPAINTCONTEXT_H
#define FIXEDWIDTHPAINTCONTEXT_H

#include <string>
#include <vector>

#include "KXImageData.h"
#include "KXPaintContext.h"

// A surface for layout tests: every character (not byte) of a string is
// charWidth pixels wide, in either direction, whatever the font; a space is
// spaceWidthPixels; the text height and descent are fixed and grow with the
// font size set, so that styles of different sizes can be told apart. Every
// drawing call is written down, in view coordinates, for painting tests.
class FixedWidthPaintContext : public KXPaintContext {
public:
    // One drawing call: its name ("string", "image", "line", "fill",
    // "clear", "circle"), its points and, for strings, the text.
    struct Call {
        std::string what;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        std::string text;
        bool rtl = false;
        KXColor color;
    };

    // With font size 0 (no font set yet, or a style without a size) the
    // height and descent are baseHeight and baseDescent; a font of size s
    // makes them s and s / 4.
    FixedWidthPaintContext(int width = 600, int height = 800, int charWidth = 10,
                           int spaceWidthPixels = 5, int baseHeight = 20, int baseDescent = 5)
        : myWidth(width), myHeight(height), myCharWidth(charWidth), mySpaceWidth(spaceWidthPixels),
          myBaseHeight(baseHeight), myBaseDescent(baseDescent) {}

    void clear(KXColor color) override { record("clear", 0, 0, myWidth - 1, myHeight - 1, color); }

    void setFont(const std::string &family, int size, bool bold, bool italic) override {
        fontFamily = family;
        fontSize = size;
        fontBold = bold;
        fontItalic = italic;
        ++fontChanges;
    }
    void setColor(KXColor color, int) override { penColor = color; }
    void setFillColor(KXColor color, int) override { fillColor = color; }

    int width() const override { return myWidth; }
    int height() const override { return myHeight; }

    int stringWidth(const char *text, int length, bool) const override {
        return characters(text, length) * myCharWidth;
    }
    int metricsStringWidth(const char *text, int length, bool rtl) const override {
        return stringWidth(text, length, rtl);
    }
    int spaceWidth() const override { return mySpaceWidth; }
    int stringHeight() const override { return fontSize > 0 ? fontSize : myBaseHeight; }
    int descent() const override { return fontSize > 0 ? fontSize / 4 : myBaseDescent; }

    void drawString(int x, int y, const char *text, int length, bool rtl) override {
        Call call;
        call.what = "string";
        call.x0 = x;
        call.y0 = y;
        call.x1 = x + stringWidth(text, length, rtl);
        call.y1 = y;
        call.text.assign(text, length > 0 ? length : 0);
        call.rtl = rtl;
        call.color = penColor;
        calls.push_back(call);
    }
    void drawImage(int x, int y, const KXImageData &image) override {
        record("image", x, y, x + image.width(), y - image.height(), penColor);
    }
    void drawScaledImage(int x, int y, const KXImageData &image, int boxWidth, int boxHeight,
                         int scalingType) override {
        record("image", x, y, x + imageWidth(image, boxWidth, boxHeight, scalingType),
               y - imageHeight(image, boxWidth, boxHeight, scalingType), penColor);
    }
    void drawPixmap(int x, int y, const QPixmap &) override {
        record("pixmap", x, y, x, y, penColor);
    }
    void drawLine(int x0, int y0, int x1, int y1) override {
        record("line", x0, y0, x1, y1, penColor);
    }
    void fillRectangle(int x0, int y0, int x1, int y1) override {
        record("fill", x0, y0, x1, y1, fillColor);
    }
    void clearRectangle(int x0, int y0, int x1, int y1) override {
        record("clear", x0, y0, x1, y1, KXColor(255, 255, 255));
    }
    void drawFilledCircle(int x, int y, int r) override {
        record("circle", x - r, y - r, x + r, y + r, fillColor);
    }

    std::string realFontFamilyName(const std::string &family) const override { return family; }

    // The drawn strings in drawing order, joined by one space.
    std::string drawnText() const {
        std::string text;
        for (const Call &call : calls) {
            if (call.what == "string") {
                if (!text.empty()) {
                    text += ' ';
                }
                text += call.text;
            }
        }
        return text;
    }

    // UTF-8 characters in the first length bytes (continuation bytes do
    // not count).
    static int characters(const char *text, int length) {
        int count = 0;
        for (int i = 0; i < length; ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                ++count;
            }
        }
        return count;
    }

    std::vector<Call> calls;
    std::string fontFamily;
    int fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;
    int fontChanges = 0;
    KXColor penColor;
    KXColor fillColor;
    int myWidth;
    int myHeight;
    int myCharWidth;
    int mySpaceWidth;
    int myBaseHeight;
    int myBaseDescent;

protected:
    void fillFamiliesList(std::vector<std::string> &families) const override {
        families.push_back("Serif");
    }

private:
    void record(const char *what, int x0, int y0, int x1, int y1, KXColor color) {
        Call call;
        call.what = what;
        call.x0 = x0;
        call.y0 = y0;
        call.x1 = x1;
        call.y1 = y1;
        call.color = color;
        calls.push_back(call);
    }
};

#endif // FIXEDWIDTHPAINTCONTEXT_H
