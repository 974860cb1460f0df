#include "ContentsModel.h"

ContentsModel::ContentsModel(const std::string &language) : KXTextTreeModel(language) {}

int ContentsModel::reference(const KXTextTreeParagraph *paragraph) const {
    auto it = myReferences.find(paragraph);
    return it == myReferences.end() ? -1 : it->second;
}

void ContentsModel::setReference(const KXTextTreeParagraph *paragraph, int index) {
    myReferences[paragraph] = index;
}
