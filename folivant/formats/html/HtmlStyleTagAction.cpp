#include "HtmlStyleTagAction.h"

#include "HtmlBookReader.h"

void HtmlStyleTagAction::run(const HtmlTag &tag) {
    reader.insideStyle = tag.start;
}
