#ifndef BOOKMODELTESTSUPPORT_H
#define BOOKMODELTESTSUPPORT_H

#include <string>

#include "KXBookModelHooks.h"
#include "KXSharedPtr.h"

class KXTextModel;
class KXTextParagraph;

// The library's book record as far as the book model reads it.
class BookRecord {
public:
    BookRecord(const std::string &path, const std::string &language)
        : path(path), language(language) {}
    std::string path;
    std::string language;
};

// Installs book-record accessors (and whatever a test adds) and puts every
// hook and device global back afterwards.
class BookModelHooksScope {
public:
    BookModelHooksScope();
    ~BookModelHooksScope();

private:
    KXBookModelHooks mySaved;
};

// One paragraph as text: its kind, then one item per record:
// T:text  I:id@offset  C+kind / C-kind  L<kind>:label:type  S  F<len>  B
std::string describeParagraph(const KXTextParagraph &paragraph);
// Every paragraph, separated by " | ".
std::string describeModel(const KXTextModel &model);

#endif // BOOKMODELTESTSUPPORT_H
