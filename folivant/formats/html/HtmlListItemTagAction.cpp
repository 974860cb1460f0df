/*
 * Starts an item's paragraph and marks it from the innermost entry of listNumberStack, where 0
 * means a bullet.
 */
#include "HtmlListItemTagAction.h"

#include <string>

#include "HtmlBookReader.h"

void HtmlListItemTagAction::run(const HtmlTag &tag) {
    if (!tag.start) {
        reader.listItemStarted = false;
        return;
    }
    BookReader &book = reader.bookReader;
    book.closeParagraph();
    book.openParagraph(0);
    std::deque<int> &numbers = reader.listNumberStack;
    if (numbers.empty()) {
        return;
    }
    // The indent grows by 3 a level. At depth 2 with number 4, the item gets 6 spaces and "4. ",
    // and 5 is kept for the next.
    book.appendFixedSpace(static_cast<unsigned char>(3 * numbers.size()));
    const int n = numbers.back();
    std::string marker;
    if (n == 0) {
        marker = "\xE2\x80\xA2 ";
    } else {
        marker = std::to_string(n) + ". ";
        numbers.back() = n + 1;
    }
    reader.addText(marker.data(), marker.size(), false);
    reader.listItemStarted = true;
}
