#ifndef AUTHORRECORD_H
#define AUTHORRECORD_H

#include <set>
#include <string>

#include "KXSharedPtr.h"

class AuthorRecord;

// Authors by sort key, then display name, byte by byte; the null author
// first.
struct AuthorComparator {
    bool operator()(const KXSharedPtr<AuthorRecord> &a, const KXSharedPtr<AuthorRecord> &b) const;
};

// An author of a book: interned, so one object exists per display name and
// sort key and books compare their authors by identity.
class AuthorRecord {
public:
    // Null for an empty or blank name. The name is trimmed; an empty key is
    // made from the part before a comma, or the last word (the blanks before
    // it then collapse to one); the key is lower-cased.
    static KXSharedPtr<AuthorRecord> getAuthor(const std::string &displayName,
                                               const std::string &sortKey);

    const std::string &displayName() const { return myDisplayName; }
    const std::string &sortKey() const { return mySortKey; }

private:
    AuthorRecord(const std::string &displayName, const std::string &sortKey)
        : myDisplayName(displayName), mySortKey(sortKey) {}

    static std::set<KXSharedPtr<AuthorRecord>, AuthorComparator> &authorCache();

    std::string myDisplayName;
    std::string mySortKey;
};

#endif // AUTHORRECORD_H
