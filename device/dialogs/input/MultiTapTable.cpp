/*
 * Maps device key codes to button positions, and positions to character groups, from two constant
 * tables.
 */
#include "MultiTapTable.h"

namespace {

// Rows 1 to 9 (key index), columns by input mode.
const char16_t *const multiTapGroups[9][InputModeCount] = {
    {u"abc", u"1", u",^/", u"ABC", u"abc", u"АБВГД", u"абвгд"},
    {u"def", u"2", u".<>", u"DEF", u"def", u"ЕЁЖЗ", u"еёжз"},
    {u"ghi", u"3", u"!=|", u"GHI", u"ghi", u"ИЙКЛ", u"ийкл"},
    {u"jkl", u"4", u"?`~", u"JKL", u"jkl", u"МНОП", u"мноп"},
    {u"mno", u"5", u":&\\", u"MNO", u"mno", u"РСТУ", u"рсту"},
    {u"pqrs", u"6", u"'-+", u"PQRS", u"pqrs", u"ФХЦЧ", u"фхцч"},
    {u"tuv", u"7", u"\"@*", u"TUV", u"tuv", u"ШЩЪЫ", u"шщъы"},
    {u"wxyz", u"8", u"()%", u"WXYZ", u"wxyz", u"ЬЭЮЯ", u"ьэюя"},
    {u"", u"90", u" ", u" ", u" ", u" ", u" "},
};

// The position in the array is the key index: code 12 gives 3, code 3 gives 10, and code 1 is
// absent, which gives -1.
const int multiTapKeyCodes[12] = {10, 5, 4, 12, 6, 2, 9, 8, 7, 13, 3, 11};

} // namespace

// Rows count from 1, so group(6, LowerLatinMode) reads multiTapGroups[5][4], "pqrs".
QString MultiTapTable::group(int row, int mode) {
    if (row < 1 || row > 9 || mode < 0 || mode >= InputModeCount) {
        return QString();
    }
    return QString::fromUtf16(multiTapGroups[row - 1][mode]);
}

int MultiTapTable::keyIndex(int keyCode) {
    for (int i = 0; i < 12; ++i) {
        if (multiTapKeyCodes[i] == keyCode) {
            return i;
        }
    }
    return -1;
}
