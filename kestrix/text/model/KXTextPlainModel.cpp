/*
 * Makes a paragraph of the class its kind calls for and adds it to the model before the paragraph
 * listener is told.
 */
#include "KXTextPlainModel.h"

#include "KXTextSpecialParagraph.h"

KXTextPlainModel::KXTextPlainModel(const std::string &language, std::size_t rowSize)
    : KXTextModel(language, rowSize) {}

void KXTextPlainModel::createParagraph(int paragraphKind) {
    if (paragraphKind == KXTextParagraph::TEXT_PARAGRAPH) {
        addParagraph(newParagraph<KXTextParagraph>());
    } else {
        addParagraph(newParagraph<KXTextSpecialParagraph>(paragraphKind));
    }
    tellParagraphListener();
}
