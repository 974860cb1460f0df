/*
 * Interns authors: getAuthor normalises the name and key, then looks a candidate up in a shared
 * ordered set and returns the stored object if there is an equal one. The comparator decides what
 * equal means, so it has to weigh both key and name.
 */
#include "AuthorRecord.h"

#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"

bool AuthorComparator::operator()(const KXSharedPtr<AuthorRecord> &a,
                                  const KXSharedPtr<AuthorRecord> &b) const {
    // Two nulls give false both ways, as a strict ordering requires.
    if (a.isNull()) {
        return !b.isNull();
    }
    if (b.isNull()) {
        return false;
    }
    // std::string compares as unsigned bytes through char_traits<char>.
    const int keys = a->sortKey().compare(b->sortKey());
    if (keys != 0) {
        return keys < 0;
    }
    return a->displayName().compare(b->displayName()) < 0;
}

// The set is never freed, so it outlives the other statics at exit.
std::set<KXSharedPtr<AuthorRecord>, AuthorComparator> &AuthorRecord::authorCache() {
    static auto *cache = new std::set<KXSharedPtr<AuthorRecord>, AuthorComparator>();
    return *cache;
}

KXSharedPtr<AuthorRecord> AuthorRecord::getAuthor(const std::string &displayName,
                                                  const std::string &sortKey) {
    std::string name = displayName;
    stripWhiteSpace(name);
    if (name.empty()) {
        return KXSharedPtr<AuthorRecord>();
    }
    std::string key = sortKey;
    stripWhiteSpace(key);
    if (key.empty()) {
        const std::size_t comma = name.find(',');
        if (comma != std::string::npos) {
            key = name.substr(0, comma);
            stripWhiteSpace(key);
        }
    }
    // Also reached when nothing stands before the comma. "Jane   Doe" becomes the name "Jane Doe"
    // with the key "doe"; a single word is its own key.
    if (key.empty()) {
        const std::size_t blank = name.rfind(' ');
        if (blank == std::string::npos) {
            key = name;
        } else {
            key = name.substr(blank + 1);
            std::size_t before = blank;
            while (before > 0 && name[before - 1] == ' ') {
                --before;
            }
            name = name.substr(0, before) + " " + key;
        }
    }
    key = stringToLowerCase(key);
    KXSharedPtr<AuthorRecord> candidate(new AuthorRecord(name, key));
    auto found = authorCache().find(candidate);
    if (found != authorCache().end()) {
        return *found;
    }
    authorCache().insert(candidate);
    return candidate;
}
