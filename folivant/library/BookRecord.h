#ifndef BOOKRECORD_H
#define BOOKRECORD_H

#include <string>
#include <vector>

#include "AuthorRecord.h"
#include "KXSharedPtr.h"
#include "TagRecord.h"

// Set to 1 by every BookRecord::setEncoding; the reading window clears it.
extern unsigned char EncodingChangedFlag;
// The kind of shelf view asking for book records while ShelfInfoMode is
// not 0: 0 the list, 1 cover faces, 2 stacked covers (no description).
extern int ShelfInfoKind;

// What the engine knows of one book file apart from its text. Tags and
// authors are interned objects, compared by identity.
class BookRecord {
public:
    static const std::string AutoEncoding; // "auto"

    // Described by the file's format plug-in; null when no plug-in accepts
    // the file or its description fails.
    static KXSharedPtr<BookRecord> createForFile(const std::string &path);
    // From stored values; never null.
    static KXSharedPtr<BookRecord> create(const std::string &path, int id,
                                          const std::string &encoding, const std::string &language,
                                          const std::string &title);
    // From the legacy per-book options of the path; never null.
    static KXSharedPtr<BookRecord> loadFromLegacyOptions(const std::string &path);

    int id() const { return myId; }
    // Only the books database writes the id of a stored row.
    void setId(int id) { myId = id; }
    const std::string &filePath() const { return myFilePath; }
    const std::string &title() const { return myTitle; }
    const std::string &language() const { return myLanguage; }
    const std::string &encoding() const { return myEncoding; }
    const std::string &seriesTitle() const { return mySeriesTitle; }
    int indexInSeries() const { return myIndexInSeries; }
    const std::vector<KXSharedPtr<TagRecord>> &tags() const { return myTags; }
    const std::vector<KXSharedPtr<AuthorRecord>> &authors() const { return myAuthors; }

    void setTitle(const std::string &title);
    void setEncoding(const std::string &encoding);
    // A known language code is never replaced by an unknown one.
    void setLanguage(const std::string &language);
    void setSeries(const std::string &title, int index);

    bool addTag(const KXSharedPtr<TagRecord> &tag);
    bool addTagByName(const std::string &fullName);
    bool removeTag(const KXSharedPtr<TagRecord> &tag, bool includeSubTags);
    void removeAllTags();
    void addAuthor(const KXSharedPtr<AuthorRecord> &author);
    void addAuthorByName(const std::string &displayName, const std::string &sortKey);
    bool replaceAuthor(const KXSharedPtr<AuthorRecord> &from, const KXSharedPtr<AuthorRecord> &to);
    void removeAllAuthors();

    // Gives the book to (and, with sub-tags, the counterpart of every tag
    // below from it carries); true when the tag list was rewritten.
    bool cloneTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                  bool includeSubTags);
    // Puts to (with sub-tags, the counterparts) in place of from.
    bool renameTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                   bool includeSubTags);

private:
    BookRecord(const std::string &path, int id) : myId(id), myFilePath(path) {}
    bool carries(const KXSharedPtr<TagRecord> &tag) const;

    int myId = 0;
    std::string myFilePath;
    std::string myTitle;
    std::string myLanguage;
    std::string myEncoding;
    std::string mySeriesTitle;
    int myIndexInSeries = 0;
    std::vector<KXSharedPtr<TagRecord>> myTags;
    std::vector<KXSharedPtr<AuthorRecord>> myAuthors;
};

// Books by file path, byte by byte.
struct BookByFileNameComparator {
    bool operator()(const KXSharedPtr<BookRecord> &a, const KXSharedPtr<BookRecord> &b) const;
};

// Books by series (a book outside any series where its title would stand
// among the series titles), then number, then title.
struct BookBySeriesComparator {
    bool operator()(const KXSharedPtr<BookRecord> &a, const KXSharedPtr<BookRecord> &b) const;
};

#endif // BOOKRECORD_H
