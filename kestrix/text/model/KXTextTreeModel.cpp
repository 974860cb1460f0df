#include "KXTextTreeModel.h"

#include "KXTextTreeParagraph.h"

KXTextTreeModel::KXTextTreeModel(const std::string &language)
    // A paragraph of the tree also takes a place among its parent's
    // children.
    : KXTextModel(language, ROW_SIZE,
                  2 * sizeof(KXTextTreeParagraph *) + sizeof(KXTextTreeParagraph)),
      myRoot(new KXTextTreeParagraph()) {
    myRoot->open(true);
}

KXTextTreeModel::~KXTextTreeModel() {
    delete myRoot;
}

KXTextTreeParagraph *KXTextTreeModel::createParagraph(KXTextTreeParagraph *parent) {
    KXTextTreeParagraph *paragraph =
        newParagraph<KXTextTreeParagraph>(parent != nullptr ? parent : myRoot);
    addParagraph(paragraph);
    return paragraph;
}
