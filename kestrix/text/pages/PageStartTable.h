#ifndef PAGESTARTTABLE_H
#define PAGESTARTTABLE_H

#include <QVector>

#include "PagePosition.h"

// The open book's device pages: where each starts and how many there are.
// The page count fills them; the page numbers, page jumps and the books
// database read them. GUI thread only.

// The number of pages when the last count ended (0 for an empty text).
extern int BookPageCount;

// The reading application's table (Folivant::pageStartTable) when it
// installed one in KXPageHooks, else the engine's own: entry i starts page
// i + 1.
QVector<PagePosition> &pageStartTable();

// Lets the text view's page jumps, page numbers and strip read this table
// and BookPageCount.
void installPageStartTable();

#endif // PAGESTARTTABLE_H
