#include "KXTextPlainModel.h"

#include "KXTextSpecialParagraph.h"

KXTextPlainModel::KXTextPlainModel(const std::string &language, std::size_t rowSize)
    : KXTextModel(language, rowSize) {}

void KXTextPlainModel::createParagraph(int paragraphKind) {
    addParagraph(paragraphKind == KXTextParagraph::TEXT_PARAGRAPH
                     ? new KXTextParagraph()
                     : new KXTextSpecialParagraph(paragraphKind));
}
