#ifndef TAGRECORD_H
#define TAGRECORD_H

#include <map>
#include <string>
#include <vector>

#include "KXSharedPtr.h"

class TagRecord;

// Depth-first pre-order of the tag forest, siblings by name: a tag comes
// right before its whole sub-tree. The null tag comes first.
struct TagComparator {
    bool operator()(const KXSharedPtr<TagRecord> &a, const KXSharedPtr<TagRecord> &b) const;
};

// A node of the process-wide tag tree. One tag exists per parent and name;
// the forest only grows, and books compare tags by identity.
class TagRecord {
public:
    // The child of parent (the top level for null) with that name, made
    // when missing with the id (entered in the id map when positive); one
    // there without an id takes it.
    // Null for an empty name.
    static KXSharedPtr<TagRecord> getTag(const std::string &name,
                                         const KXSharedPtr<TagRecord> &parent, int id);
    // The tag of a full name ("P/Q/R"), made with its missing ancestors.
    // A name that is blank, or whose last part is empty (it ends in "/"),
    // is refused: null, and nothing is made.
    static KXSharedPtr<TagRecord> getTagByFullName(const std::string &fullName);
    static KXSharedPtr<TagRecord> getTagById(int id);
    // Gives a tag without an id its database id, once.
    static void setTagId(const KXSharedPtr<TagRecord> &tag, int id);
    // Takes back an id given by a save that was rolled back.
    static void withdrawTagId(const KXSharedPtr<TagRecord> &tag, int id);
    // Takes back every id: they belonged to a database that was closed, and
    // the one opened next may be another file (one a computer replaced, or
    // a new one in place of a damaged one), whose ids name other tags. The
    // tags stay; each gets its id again when it is read or saved.
    static void forgetTagIds();
    // Appends the full names of all tags, sorted byte-wise, each once.
    static void collectTagNames(std::vector<std::string> &names);
    // Fills the list with the tag's ancestors and the tag, top level first.
    static void collectTagPath(const KXSharedPtr<TagRecord> &tag,
                               std::vector<KXSharedPtr<TagRecord>> &path);
    // The counterpart of tag under to when tag lies below from; null
    // otherwise (also for from itself).
    static KXSharedPtr<TagRecord> cloneSubTree(const KXSharedPtr<TagRecord> &tag,
                                               const KXSharedPtr<TagRecord> &from,
                                               const KXSharedPtr<TagRecord> &to);
    static const std::vector<KXSharedPtr<TagRecord>> &topLevelTags();

    const std::string &name() const { return myName; }
    const KXSharedPtr<TagRecord> &parent() const { return myParent; }
    const std::vector<KXSharedPtr<TagRecord>> &children() const { return myChildren; }
    unsigned level() const { return myLevel; }
    int id() const { return myId; }
    const std::string &fullName() const;
    // Whether this tag is a proper ancestor of tag.
    bool isAncestorOf(const KXSharedPtr<TagRecord> &tag) const;

private:
    TagRecord(const std::string &name, const KXSharedPtr<TagRecord> &parent, int id);

    static std::vector<KXSharedPtr<TagRecord>> &topLevelList();
    static std::map<int, KXSharedPtr<TagRecord>> &tagsById();
    static void forgetIdsBelow(const std::vector<KXSharedPtr<TagRecord>> &tags);

    std::string myName;
    mutable std::string myFullNameCache;
    KXSharedPtr<TagRecord> myParent;
    std::vector<KXSharedPtr<TagRecord>> myChildren;
    unsigned myLevel = 0;
    int myId = 0;
};

#endif // TAGRECORD_H
