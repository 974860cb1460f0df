#ifndef CONTENTSMODEL_H
#define CONTENTSMODEL_H

#include <map>

#include "KXTextTreeModel.h"

// The table of contents of a book: a tree model whose entries point to the
// main-text paragraphs where they start.
class ContentsModel : public KXTextTreeModel {
public:
    explicit ContentsModel(const std::string &language);

    // The main-text paragraph of an entry, or -1 when none was stored.
    int reference(const KXTextTreeParagraph *paragraph) const;
    // Replaces an earlier reference of the entry.
    void setReference(const KXTextTreeParagraph *paragraph, int index);

private:
    std::map<const KXTextTreeParagraph *, int> myReferences;
};

#endif // CONTENTSMODEL_H
