/*
 * Opens and closes inline kinds on the book reader, keeping the reader's openControlKinds in step
 * with the text kinds pushed there, so overlapping tags still close in stack order.
 */
#include "HtmlControlTagAction.h"

#include "HtmlBookReader.h"

void HtmlControlTagAction::run(const HtmlTag &tag) {
    std::vector<int> &open = reader.openControlKinds;
    int found = -1;
    for (int j = static_cast<int>(open.size()) - 1; j >= 0; --j) {
        if (open[static_cast<std::size_t>(j)] == kind) {
            found = j;
            break;
        }
    }
    BookReader &book = reader.bookReader;
    if (tag.start) {
        if (found == -1) {
            book.pushTextKind(kind);
            open.push_back(kind);
            book.appendControl(kind, true);
        }
        return;
    }
    if (found == -1) {
        return;
    }
    // Kinds opened inside this one are closed with it and opened again
    // around what follows.
    const int last = static_cast<int>(open.size()) - 1;
    // With kinds 1, 2, 3 open, an end tag for 1 closes 3, 2, 1, then reopens 2 and 3; erasing
    // index 0 leaves 2, 3.
    for (int j = last; j >= found; --j) {
        book.appendControl(open[static_cast<std::size_t>(j)], false);
        book.popTextKind();
    }
    for (int j = found + 1; j <= last; ++j) {
        book.appendControl(open[static_cast<std::size_t>(j)], true);
        book.pushTextKind(open[static_cast<std::size_t>(j)]);
    }
    open.erase(open.begin() + found);
}
