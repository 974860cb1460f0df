/*
 * Holds one pointer to the current book model, set and cleared by the scope object; the installed
 * callback reads it when called, so hooks can go in before a model exists.
 */
#include "KxLayoutHooks.h"

#include <QString>

#include "BookModel.h"
#include "ContentsModel.h"
#include "ReadingLayoutInstall.h"

namespace {

const BookModel *&kxLayoutModelCell() {
    static const BookModel *model = nullptr;
    return model;
}

const ContentsModel *kxLayoutContents() {
    const BookModel *model = kxLayoutModelCell();
    // Borrowed from the model, not owned; null also when the contents are of another type.
    return model != nullptr ? dynamic_cast<const ContentsModel *>(model->contentsModel().get())
                            : nullptr;
}

} // namespace

void kxInstallLayoutHooks(const std::string &path) {
    installReadingLayout(kxLayoutContents);
    setReadingBookKind(QString::fromLocal8Bit(path.c_str()));
}

KxLayoutModelScope::KxLayoutModelScope(const BookModel *model) {
    kxLayoutModelCell() = model;
}

KxLayoutModelScope::~KxLayoutModelScope() {
    // Resets to null, not to an earlier model, so scopes must not nest.
    kxLayoutModelCell() = nullptr;
}
