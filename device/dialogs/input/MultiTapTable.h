#ifndef MULTITAPTABLE_H
#define MULTITAPTABLE_H

#include <QString>

// The input modes (the values of InputMode).
enum InputModeValue {
    PinyinMode = 0,
    DigitsMode = 1,
    SymbolsMode = 2,
    UpperLatinMode = 3,
    LowerLatinMode = 4,
    UpperCyrillicMode = 5,
    LowerCyrillicMode = 6,
    InputModeCount = 7
};

// The groups of characters that repeated presses of one button step through:
// row 1 to 9 for the letter buttons (key index), a column for each input
// mode. Held as Unicode strings.
class MultiTapTable {
public:
    // The group of a row and mode; empty outside the table.
    static QString group(int row, int mode);

    // The key index 0 to 11 of a device key code (10, 5, 4, 12, 6, 2, 9, 8,
    // 7, 13, 3, 11), or -1 for a code outside the table.
    static int keyIndex(int keyCode);
};

#endif // MULTITAPTABLE_H
