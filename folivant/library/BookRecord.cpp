/*
 * Builds book records from a file or from stored values and edits their titles, languages, tags
 * and authors in memory. Both ways of building go through the same setters, so their side effects
 * apply to new records too. The tag edits all keep one rule: the list holds no null tag and no tag
 * twice. Edits that return bool tell the caller whether they found something to act on. The two
 * comparators at the end order finished records for sets and sorted lists.
 */
#include "BookRecord.h"

#include <algorithm>

#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "KXFSManager.h"
#include "KXFile.h"
#include "LanguageList.h"
#include "ReadingPassState.h"

unsigned char EncodingChangedFlag = 0;
int ShelfInfoKind = 0;

const std::string BookRecord::AutoEncoding = "auto";

KXSharedPtr<BookRecord> BookRecord::createForFile(const std::string &path) {
    const KXFile file(path);
    KXSharedPtr<FormatPlugin> plugin = FormatPluginRegistry::instance().plugin(file, false);
    if (plugin.isNull()) {
        return KXSharedPtr<BookRecord>();
    }
    KXSharedPtr<BookRecord> book(new BookRecord(path, 0));
    // The plug-in is not asked only when ShelfInfoMode is not 0 and the kind is 2; the record then
    // carries little more than its path. Otherwise a failed description makes the whole result
    // null, so callers must test it.
    if (!(ShelfInfoMode != 0 && ShelfInfoKind == 2) && !plugin->readDescription(*book)) {
        return KXSharedPtr<BookRecord>();
    }
    // Defaults fill just what the plug-in left empty, and only in mode 0. In other modes title,
    // language and encoding may stay empty.
    if (ShelfInfoMode == 0) {
        if (book->myTitle.empty()) {
            book->setTitle(
                KXFSManager::Instance().convertFilenameToUtf8(file.nameWithoutExtension()));
        }
        if (book->myEncoding.empty()) {
            book->setEncoding(AutoEncoding);
        }
        if (book->myLanguage.empty()) {
            book->setLanguage(FormatPluginRegistry::instance().defaultLanguageOption.value());
        }
    }
    return book;
}

KXSharedPtr<BookRecord> BookRecord::create(const std::string &path, int id,
                                           const std::string &encoding, const std::string &language,
                                           const std::string &title) {
    KXSharedPtr<BookRecord> book(new BookRecord(path, id));
    // Even a stored encoding raises EncodingChangedFlag here. The language is taken unchecked,
    // because a new record has none yet.
    book->setEncoding(encoding);
    book->setLanguage(language);
    book->setTitle(title);
    return book;
}

void BookRecord::setTitle(const std::string &title) {
    myTitle = title;
}

void BookRecord::setEncoding(const std::string &encoding) {
    myEncoding = encoding;
    EncodingChangedFlag = 1;
}

// The first language is accepted whether listed or not. Later, only a step from a listed code to
// an unlisted one is refused; a record holding an unlisted code takes whatever comes next.
void BookRecord::setLanguage(const std::string &language) {
    if (myLanguage.empty()) {
        myLanguage = language;
        return;
    }
    const std::vector<std::string> &codes = LanguageList::languageCodes();
    const bool currentKnown = std::find(codes.begin(), codes.end(), myLanguage) != codes.end();
    const bool newKnown = std::find(codes.begin(), codes.end(), language) != codes.end();
    if (currentKnown && !newKnown) {
        return;
    }
    myLanguage = language;
}

void BookRecord::setSeries(const std::string &title, int index) {
    mySeriesTitle = title;
    myIndexInSeries = index;
}

bool BookRecord::carries(const KXSharedPtr<TagRecord> &tag) const {
    return std::find(myTags.begin(), myTags.end(), tag) != myTags.end();
}

bool BookRecord::addTag(const KXSharedPtr<TagRecord> &tag) {
    if (tag.isNull() || carries(tag)) {
        return false;
    }
    myTags.push_back(tag);
    return true;
}

bool BookRecord::addTagByName(const std::string &fullName) {
    return addTag(TagRecord::getTagByFullName(fullName));
}

bool BookRecord::removeTag(const KXSharedPtr<TagRecord> &tag, bool includeSubTags) {
    const std::size_t before = myTags.size();
    // remove_if keeps the remaining tags in their order. The null test must come before
    // isAncestorOf, which is called on the tag itself.
    myTags.erase(std::remove_if(myTags.begin(), myTags.end(),
                                [&](const KXSharedPtr<TagRecord> &carried) {
                                    return carried == tag || (includeSubTags && !tag.isNull() &&
                                                              tag->isAncestorOf(carried));
                                }),
                 myTags.end());
    return myTags.size() != before;
}

void BookRecord::removeAllTags() {
    myTags.clear();
}

void BookRecord::addAuthor(const KXSharedPtr<AuthorRecord> &author) {
    if (!author.isNull()) {
        myAuthors.push_back(author);
    }
}

void BookRecord::addAuthorByName(const std::string &displayName, const std::string &sortKey) {
    addAuthor(AuthorRecord::getAuthor(displayName, sortKey));
}

bool BookRecord::replaceAuthor(const KXSharedPtr<AuthorRecord> &from,
                               const KXSharedPtr<AuthorRecord> &to) {
    // Replaces the first match in its own place, so the order of authors stays. A null target
    // takes the author out instead.
    auto found = std::find(myAuthors.begin(), myAuthors.end(), from);
    if (found == myAuthors.end()) {
        return false;
    }
    if (to.isNull()) {
        myAuthors.erase(found);
    } else {
        *found = to;
    }
    return true;
}

void BookRecord::removeAllAuthors() {
    myAuthors.clear();
}

namespace {

// Appends the tag unless listed: the new tag list keeps the order in which
// tags are met, so two runs over the same book give the same list.
void bookRecordAddOnce(std::vector<KXSharedPtr<TagRecord>> &tags,
                       const KXSharedPtr<TagRecord> &tag) {
    if (!tag.isNull() && std::find(tags.begin(), tags.end(), tag) == tags.end()) {
        tags.push_back(tag);
    }
}

} // namespace

// Keeps every tag already carried and appends the new ones. With tags A and A/x, cloning A to B
// with sub-tags gives A, A/x, B, B/x. In that mode the result is true as soon as one counterpart
// is found, even if the book already carried it.
bool BookRecord::cloneTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                          bool includeSubTags) {
    if (!includeSubTags) {
        if (!carries(from) || carries(to) || to.isNull()) {
            return false;
        }
        myTags.push_back(to);
        return true;
    }
    // Counterparts are gathered apart and merged into a copy, since appending to myTags inside the
    // loop would invalidate its iterators.
    std::vector<KXSharedPtr<TagRecord>> added;
    for (const KXSharedPtr<TagRecord> &tag : myTags) {
        if (tag == from) {
            bookRecordAddOnce(added, to);
        } else {
            bookRecordAddOnce(added, TagRecord::cloneSubTree(tag, from, to));
        }
    }
    if (added.empty()) {
        return false;
    }
    std::vector<KXSharedPtr<TagRecord>> tags = myTags;
    for (const KXSharedPtr<TagRecord> &tag : added) {
        bookRecordAddOnce(tags, tag);
    }
    myTags.swap(tags);
    return true;
}

bool BookRecord::renameTag(const KXSharedPtr<TagRecord> &from, const KXSharedPtr<TagRecord> &to,
                           bool includeSubTags) {
    if (!includeSubTags) {
        auto found = std::find(myTags.begin(), myTags.end(), from);
        if (found == myTags.end()) {
            return false;
        }
        // Writing the target over the old tag would list it twice if the book already carries it,
        // so the old tag is erased instead.
        if (to.isNull() || carries(to)) {
            myTags.erase(found);
        } else {
            *found = to;
        }
        return true;
    }
    // The new list is built in the old order and swapped in only if something matched. A null
    // counterpart marks a tag to keep as it is. Renaming A to B in C, A, B gives C, B: B takes the
    // place of A, and its later occurrence is dropped.
    bool met = false;
    std::vector<KXSharedPtr<TagRecord>> tags;
    for (const KXSharedPtr<TagRecord> &tag : myTags) {
        if (tag == from) {
            met = true;
            bookRecordAddOnce(tags, to);
            continue;
        }
        KXSharedPtr<TagRecord> counterpart = TagRecord::cloneSubTree(tag, from, to);
        if (!counterpart.isNull()) {
            met = true;
            bookRecordAddOnce(tags, counterpart);
        } else {
            bookRecordAddOnce(tags, tag);
        }
    }
    if (!met) {
        return false;
    }
    myTags.swap(tags);
    return true;
}

bool BookByFileNameComparator::operator()(const KXSharedPtr<BookRecord> &a,
                                          const KXSharedPtr<BookRecord> &b) const {
    // A set ordered this way treats two records with the same path as one entry. Both pointers
    // must be non-null.
    return a->filePath().compare(b->filePath()) < 0;
}

bool BookBySeriesComparator::operator()(const KXSharedPtr<BookRecord> &a,
                                        const KXSharedPtr<BookRecord> &b) const {
    const std::string &seriesA = a->seriesTitle();
    const std::string &seriesB = b->seriesTitle();
    const int series = seriesA.compare(seriesB);
    if (series == 0) {
        if (seriesA.empty()) {
            return a->title().compare(b->title()) < 0;
        }
        if (a->indexInSeries() != b->indexInSeries()) {
            return a->indexInSeries() < b->indexInSeries();
        }
        return a->title().compare(b->title()) < 0;
    }
    // A book without a series is placed by its title. On a tie the series goes first: a book of
    // series "Emma" precedes a lone book titled "Emma", because this test is strict and the
    // mirrored one below accepts equality. Both must change together, or the order would
    // contradict itself.
    if (seriesA.empty()) {
        return a->title().compare(seriesB) < 0;
    }
    if (seriesB.empty()) {
        return seriesA.compare(b->title()) <= 0;
    }
    return series < 0;
}
