#ifndef KXTEXTELEMENTAREA_H
#define KXTEXTELEMENTAREA_H

#include "KXSharedPtr.h"

class KXTextStyle;

// Where one word, word fragment or image landed on the painted page. Every
// coordinate is area-relative and inclusive; with a mirrored context the x
// values are logical (measured from the right edge of the surface).
struct KXTextElementArea {
    KXTextElementArea() = default;
    KXTextElementArea(int xStart, int xEnd, int yStart, int yEnd, int paragraphIndex,
                      int elementIndex, int startCharIndex, int length, bool addHyphenationSign,
                      const KXSharedPtr<KXTextStyle> &style, int kind, unsigned char bidiLevel)
        : XStart(xStart), XEnd(xEnd), YStart(yStart), YEnd(yEnd), ParagraphIndex(paragraphIndex),
          ElementIndex(elementIndex), StartCharIndex(startCharIndex), Length(length),
          AddHyphenationSign(addHyphenationSign), Style(style), Kind(kind), BidiLevel(bidiLevel) {}

    bool contains(int x, int y) const {
        return XStart <= x && x <= XEnd && YStart <= y && y <= YEnd;
    }

    int XStart = 0;
    // XStart + width - 1.
    int XEnd = 0;
    // baseline - height + 1.
    int YStart = 0;
    // baseline + descent.
    int YEnd = 0;
    int ParagraphIndex = 0;
    int ElementIndex = 0;
    // The first character drawn: where a line entered the word, else 0.
    int StartCharIndex = 0;
    // Characters drawn; 0 for an image.
    int Length = 0;
    // A "-" follows the characters (the fragment that ends a broken line).
    bool AddHyphenationSign = false;
    KXSharedPtr<KXTextStyle> Style;
    // A KXTextElement kind: a word or an image.
    int Kind = 0;
    unsigned char BidiLevel = 0;
};

#endif // KXTEXTELEMENTAREA_H
