/*
 * Pushes a list's first number and pops it at the end, ignoring surplus end tags.
 */
#include "HtmlListTagAction.h"

#include "HtmlBookReader.h"

void HtmlListTagAction::run(const HtmlTag &tag) {
    if (tag.start) {
        reader.listNumberStack.push_back(startIndex);
    } else if (!reader.listNumberStack.empty()) {
        reader.listNumberStack.pop_back();
    }
}
