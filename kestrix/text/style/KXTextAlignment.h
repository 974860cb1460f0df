#ifndef KXTEXTALIGNMENT_H
#define KXTEXTALIGNMENT_H

// How the lines of a paragraph are placed; one table for styles, styles.xml,
// style entries and the alignment option entry.
enum KXTextAlignment {
    ALIGN_UNDEFINED = 0, // take the base style's alignment
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_CENTER = 3,
    ALIGN_JUSTIFY = 4,
    ALIGN_LINESTART = 5,
};

#endif // KXTEXTALIGNMENT_H
