#ifndef KXTEXTTREENODEAREA_H
#define KXTEXTTREENODEAREA_H

// The open/closed box of a contents-tree paragraph on the painted page. Its
// x values are screen columns made area-relative (not logical ones), so the
// pointer position is looked up as it comes; YStart is the line's top and
// YEnd its baseline.
struct KXTextTreeNodeArea {
    KXTextTreeNodeArea() = default;
    KXTextTreeNodeArea(int xStart, int xEnd, int yStart, int yEnd, int paragraphIndex)
        : XStart(xStart), XEnd(xEnd), YStart(yStart), YEnd(yEnd), ParagraphIndex(paragraphIndex) {}

    bool contains(int x, int y) const {
        return XStart <= x && x <= XEnd && YStart <= y && y <= YEnd;
    }

    int XStart = 0;
    int XEnd = 0;
    int YStart = 0;
    int YEnd = 0;
    int ParagraphIndex = 0;
};

#endif // KXTEXTTREENODEAREA_H
