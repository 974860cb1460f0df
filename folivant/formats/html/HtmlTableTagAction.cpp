/*
 * Raises the reader's table flag at the start tag and lowers it at the end tag.
 */
#include "HtmlTableTagAction.h"

#include "HtmlBookReader.h"

void HtmlTableTagAction::run(const HtmlTag &tag) {
    reader.insideTable = tag.start;
}
