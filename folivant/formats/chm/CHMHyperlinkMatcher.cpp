/*
 * Looks a link up by its full id first, then by the part before '#': with only "a.htm" defined,
 * "a.htm#x" gives that page's label.
 */
#include "CHMHyperlinkMatcher.h"

BookModel::Label CHMHyperlinkMatcher::match(const BookModel::LabelMap &labels,
                                            const std::string &id) const {
    auto it = labels.find(id);
    if (it != labels.end()) {
        return it->second;
    }
    const std::size_t hash = id.find('#');
    if (hash != std::string::npos) {
        it = labels.find(id.substr(0, hash));
        if (it != labels.end()) {
            return it->second;
        }
    }
    return BookModel::Label();
}
