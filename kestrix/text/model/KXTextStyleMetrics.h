#ifndef KXTEXTSTYLEMETRICS_H
#define KXTEXTSTYLEMETRICS_H

// What relative lengths of a style entry are measured against; the layout
// fills it when it begins a line.
struct KXTextStyleMetrics {
    int fontSize = 0;
    int xHeight = 0;
    int fullWidth = 0;
    int fullHeight = 0;

    KXTextStyleMetrics() = default;
    KXTextStyleMetrics(int fontSize, int xHeight, int fullWidth, int fullHeight)
        : fontSize(fontSize), xHeight(xHeight), fullWidth(fullWidth), fullHeight(fullHeight) {}
};

#endif // KXTEXTSTYLEMETRICS_H
