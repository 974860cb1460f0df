#ifndef CHMHYPERLINKMATCHER_H
#define CHMHYPERLINKMATCHER_H

#include "BookModel.h"

// A CHM link to an anchor that its page does not define leads to the
// start of the page.
class CHMHyperlinkMatcher : public BookModel::HyperlinkMatcher {
public:
    BookModel::Label match(const BookModel::LabelMap &labels, const std::string &id) const override;
};

#endif // CHMHYPERLINKMATCHER_H
