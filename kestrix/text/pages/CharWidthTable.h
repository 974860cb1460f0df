#ifndef CHARWIDTHTABLE_H
#define CHARWIDTHTABLE_H

#include <string>

#include "KXCharWidthTables.h"

// The device's character-width cache. The device measures book text through
// per-character tables rather than the font engine; the tables of one of
// its five reading fonts are measured the first time a book in that font is
// opened or counted (each width when it is first read), and kept for the
// rest of the run. These globals are the tables the paint context and the
// contents text read (installCharWidthTable hands them to KXViewHooks). GUI
// thread only.

// The widths of every device font, size row and character of the ranges.
extern KXCharWidthTables CharWidthTable;
// 1 once the font's widths are in CharWidthTable; 0 at start. Nothing but a
// fill sets them, and nothing clears them.
extern int CharWidthTableReady[KXCharWidthTables::FONT_COUNT];
// The device font (0 .. 4) of the open book, as the last preparation chose it.
extern int BookFontIndex;

// Chooses the open book's device font into BookFontIndex and measures the
// book's font family into that font's rows unless they hold it already (a
// book font no device font names is measured into the rows of font 0). Run
// before every page count, and by the reading application when it opens a
// book or resets its text caches.
void prepareCharWidthTables();

// The index of the first device font whose 8-bit name equals bookFont byte
// for byte; 0 when none does.
int deviceFontIndexOf(const std::string &bookFont);

// Makes family the one the rows of font hold, each width measured when it
// is first read (a page mostly reads one row, and a hundred of its
// characters), and prints the seconds this took ("time1 = ..." for font 0). False, and nothing
// changed, for a font outside the tables or without the toolkit's GUI application, which fonts
// need.
bool measureCharWidths(int font, const std::string &family);

// Whether the row's font has the fallbacks of the ranges loaded: they are
// loaded when a width first needs them (a character the family's own face
// lacks), not when the family is chosen, and each size loads its own.
bool charWidthRowReady(int font, int row);

// Keeps the widths measured in this run for later runs (KXCharWidthCache),
// as the application does when it ends.
void saveCharWidthTables();

// Lets the paint context and the contents text measure with these tables in
// the font BookFontIndex names.
void installCharWidthTable();

#endif // CHARWIDTHTABLE_H
