#ifndef KXTEXTTREEMODEL_H
#define KXTEXTTREEMODEL_H

#include "KXTextModel.h"

class KXTextTreeParagraph;

// A text of nested paragraphs: the table of contents. The root gathers the
// top-level paragraphs; it is not one of the paragraphs and holds no entry.
class KXTextTreeModel : public KXTextModel {
public:
    static constexpr std::size_t ROW_SIZE = 8192;

    explicit KXTextTreeModel(const std::string &language);
    ~KXTextTreeModel() override;

    int kind() const override { return TREE_MODEL; }

    // Both also open the branch of every hit (defined with the text search).
    void search(const std::string &text, int firstParagraph, int endParagraph,
                bool ignoreCase) override;
    void markParagraph(int paragraphIndex) override;

    // A new last paragraph under the parent, or under the root when null.
    KXTextTreeParagraph *createParagraph(KXTextTreeParagraph *parent);
    KXTextTreeParagraph *root() const { return myRoot; }

private:
    KXTextTreeParagraph *myRoot;
};

#endif // KXTEXTTREEMODEL_H
