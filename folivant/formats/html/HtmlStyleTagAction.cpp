/*
 * A start tag gives the reader a new parser that fills its style sheet table; the end tag drops
 * it.
 */
#include "HtmlStyleTagAction.h"

#include "HtmlBookReader.h"
#include "StyleSheetTableParser.h"

void HtmlStyleTagAction::run(const HtmlTag &tag) {
    if (tag.start) {
        reader.styleSheetParser =
            KXSharedPtr<StyleSheetParser>(new StyleSheetTableParser(reader.styleSheetTable));
    } else {
        reader.styleSheetParser.reset();
    }
}
