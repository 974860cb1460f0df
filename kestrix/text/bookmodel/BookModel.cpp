#include "BookModel.h"

#include <algorithm>

#include "ContentsModel.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXHandleTable.h"
#include "KXInputLimits.h"
#include "KXTextPlainModel.h"

namespace {

// Rows of a hundredth of what a model may hold at most: the row size grows
// with the book's file, and a file of gigabytes would otherwise ask for rows
// of tens of megabytes before a byte of it was read.
std::size_t mainModelRowSize() {
    const std::size_t size = static_cast<std::size_t>(KXBookModelHooks::mainRowSize());
    return std::min(size, KXInputLimits::MaxBookModelSize / 100);
}

} // namespace

BookModel::BookModel(const KXSharedPtr<BookRecord> &book) : BookModel(book, true) {}

BookModel::BookModel(const KXSharedPtr<BookRecord> &book, bool readNow) : myBook(book) {
    const std::string language = KXBookModelHooks::languageOf(book.get());
    myBookTextModel = KXSharedPtr<KXTextModel>(new KXTextPlainModel(language, mainModelRowSize()));
    myContentsModel = KXSharedPtr<KXTextModel>(new ContentsModel(language));
    if (readNow) {
        loadWithPlugin(book);
    }
}

BookModel::~BookModel() {
    // Text models may outlive this model in the views; their image entries
    // then find no map instead of a freed one.
    KXHandleTable::imageMaps().release(&myImageMap);
}

BookModel::Label BookModel::findLabel(const std::string &id) const {
    if (!myHyperlinkMatcher.isNull()) {
        return myHyperlinkMatcher->match(myLabelMap, id);
    }
    auto it = myLabelMap.find(id);
    return it == myLabelMap.end() ? Label() : it->second;
}

void BookModel::setLinkMatcher(const KXSharedPtr<HyperlinkMatcher> &matcher) {
    myHyperlinkMatcher = matcher;
}

void BookModel::loadWithPlugin(const KXSharedPtr<BookRecord> &book) {
    const KXBookModelHooks &hooks = KXBookModelHooks::installed();
    if (hooks.readWithPlugin != nullptr) {
        hooks.readWithPlugin(KXFile(KXBookModelHooks::filePathOf(book.get())), *this);
    }
}
