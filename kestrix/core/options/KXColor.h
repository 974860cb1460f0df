#ifndef KXCOLOR_H
#define KXCOLOR_H

// A colour of three bytes, passed by value.
struct KXColor {
    KXColor() = default;
    KXColor(unsigned char red, unsigned char green, unsigned char blue)
        : red(red), green(green), blue(blue) {}

    bool operator==(const KXColor &other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const KXColor &other) const { return !(*this == other); }

    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

#endif // KXCOLOR_H
