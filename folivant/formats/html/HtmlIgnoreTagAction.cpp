/*
 * Raises the reader's ignoreDataCounter when a name first opens and lowers it when that name
 * closes; stray end tags change nothing.
 */
#include "HtmlIgnoreTagAction.h"

#include "HtmlBookReader.h"

void HtmlIgnoreTagAction::run(const HtmlTag &tag) {
    if (tag.start) {
        if (openTagNames.insert(tag.name).second) {
            ++reader.ignoreDataCounter;
        }
    } else if (openTagNames.erase(tag.name) != 0) {
        --reader.ignoreDataCounter;
    }
}

void HtmlIgnoreTagAction::reset() {
    openTagNames.clear();
}
