#ifndef KXTEXTPLAINMODEL_H
#define KXTEXTPLAINMODEL_H

#include "KXTextModel.h"

// A text of flat paragraphs: the main text and the footnotes.
class KXTextPlainModel : public KXTextModel {
public:
    KXTextPlainModel(const std::string &language, std::size_t rowSize);

    int kind() const override { return PLAIN_MODEL; }

    // Kind 0 makes a KXTextParagraph, any other kind a KXTextSpecialParagraph.
    void createParagraph(int paragraphKind);
};

#endif // KXTEXTPLAINMODEL_H
