#include "KXTextTreeModel.h"

#include "KXTextTreeParagraph.h"

KXTextTreeModel::KXTextTreeModel(const std::string &language)
    : KXTextModel(language, ROW_SIZE), myRoot(new KXTextTreeParagraph()) {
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
