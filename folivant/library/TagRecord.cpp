/*
 * Keeps the tag forest and the map from database ids to tags. Nodes are made in getTag alone,
 * which searches the siblings first, so a parent and a name lead to one node and tags can be
 * compared by pointer. Full names and cloned paths are resolved part by part through it. A tag's
 * own id and its entry in the id map belong together: setTagId, withdrawTagId and forgetTagIds
 * change both.
 */
#include "TagRecord.h"

#include <algorithm>
#include <set>

#include "KXStringUtil.h"

namespace {

const char TAG_RECORD_DELIMITER = '/';

} // namespace

// Raises the deeper tag to the level of the other, then climbs both in step until they share a
// parent, where the sibling names decide. For "A/X" and "B", the first climbs to "A", and "A"
// before "B" gives true.
bool TagComparator::operator()(const KXSharedPtr<TagRecord> &first,
                               const KXSharedPtr<TagRecord> &second) const {
    if (first.isNull()) {
        return !second.isNull();
    }
    if (second.isNull()) {
        return false;
    }
    const TagRecord *a = first.get();
    const TagRecord *b = second.get();
    if (a->level() > b->level()) {
        while (a->level() > b->level()) {
            a = a->parent().get();
        }
        // Meeting b on the way up means b is an ancestor of the first tag and so comes before it.
        if (a == b) {
            return false;
        }
    } else if (b->level() > a->level()) {
        while (b->level() > a->level()) {
            b = b->parent().get();
        }
        if (a == b) {
            return true;
        }
    }
    // Top-level tags both have a null parent, so the climb ends there at the latest.
    while (a->parent().get() != b->parent().get()) {
        a = a->parent().get();
        b = b->parent().get();
    }
    return a->name().compare(b->name()) < 0;
}

TagRecord::TagRecord(const std::string &name, const KXSharedPtr<TagRecord> &parent, int id)
    : myName(name), myParent(parent), myLevel(parent.isNull() ? 0 : parent->myLevel + 1), myId(id) {
}

std::vector<KXSharedPtr<TagRecord>> &TagRecord::topLevelList() {
    // Parents and children hold each other: the forest lives for the run.
    static auto *tags = new std::vector<KXSharedPtr<TagRecord>>();
    return *tags;
}

std::map<int, KXSharedPtr<TagRecord>> &TagRecord::tagsById() {
    static auto *tags = new std::map<int, KXSharedPtr<TagRecord>>();
    return *tags;
}

const std::vector<KXSharedPtr<TagRecord>> &TagRecord::topLevelTags() {
    return topLevelList();
}

KXSharedPtr<TagRecord> TagRecord::getTag(const std::string &name,
                                         const KXSharedPtr<TagRecord> &parent, int id) {
    if (name.empty()) {
        return KXSharedPtr<TagRecord>();
    }
    std::vector<KXSharedPtr<TagRecord>> &siblings =
        parent.isNull() ? topLevelList() : parent->myChildren;
    for (const KXSharedPtr<TagRecord> &sibling : siblings) {
        if (sibling->myName == name) {
            // An id already in the map stays with its tag; setTagId in turn leaves a sibling alone
            // that has an id.
            if (id > 0 && getTagById(id).isNull()) {
                setTagId(sibling, id);
            }
            return sibling;
        }
    }
    KXSharedPtr<TagRecord> tag(new TagRecord(name, parent, id));
    siblings.push_back(tag);
    if (id > 0) {
        tagsById()[id] = tag;
    }
    return tag;
}

// Works from the right: "P/Q/R" splits off "R", resolves "P/Q" by recursion, then gets "R" below
// the result. The test for a trailing delimiter comes before the recursion, so a refused name
// leaves no ancestors behind.
KXSharedPtr<TagRecord> TagRecord::getTagByFullName(const std::string &fullName) {
    std::string name = fullName;
    stripWhiteSpace(name);
    if (name.empty() || name.back() == TAG_RECORD_DELIMITER) {
        return KXSharedPtr<TagRecord>();
    }
    const std::size_t last = name.rfind(TAG_RECORD_DELIMITER);
    if (last == std::string::npos) {
        return getTag(name, KXSharedPtr<TagRecord>(), 0);
    }
    std::string lastPart = name.substr(last + 1);
    stripWhiteSpace(lastPart);
    if (lastPart.empty()) {
        return KXSharedPtr<TagRecord>();
    }
    const KXSharedPtr<TagRecord> parent = getTagByFullName(name.substr(0, last));
    return getTag(lastPart, parent, 0);
}

KXSharedPtr<TagRecord> TagRecord::getTagById(int id) {
    // Uses find, as indexing the map would enter a null tag for an unknown id.
    auto found = tagsById().find(id);
    return found == tagsById().end() ? KXSharedPtr<TagRecord>() : found->second;
}

void TagRecord::setTagId(const KXSharedPtr<TagRecord> &tag, int id) {
    if (tag.isNull() || tag->myId != 0) {
        return;
    }
    tag->myId = id;
    tagsById()[id] = tag;
}

void TagRecord::withdrawTagId(const KXSharedPtr<TagRecord> &tag, int id) {
    if (tag.isNull() || tag->myId != id) {
        return;
    }
    tag->myId = 0;
    auto found = tagsById().find(id);
    // The entry goes only if it still points to this tag, since getTag may have entered a new tag
    // under the same number.
    if (found != tagsById().end() && found->second == tag) {
        tagsById().erase(found);
    }
}

void TagRecord::forgetTagIds() {
    tagsById().clear();
    // Clearing the map is not enough: setTagId refuses a tag whose own id is not zero, so the tags
    // could not take new ids.
    forgetIdsBelow(topLevelList());
}

void TagRecord::forgetIdsBelow(const std::vector<KXSharedPtr<TagRecord>> &tags) {
    for (const KXSharedPtr<TagRecord> &tag : tags) {
        tag->myId = 0;
        forgetIdsBelow(tag->myChildren);
    }
}

const std::string &TagRecord::fullName() const {
    if (myParent.isNull()) {
        return myName;
    }
    // Name and parent do not change after construction, so the cached text stays valid.
    if (myFullNameCache.empty()) {
        myFullNameCache = myParent->fullName() + TAG_RECORD_DELIMITER + myName;
    }
    return myFullNameCache;
}

bool TagRecord::isAncestorOf(const KXSharedPtr<TagRecord> &tag) const {
    if (tag.isNull() || tag->myLevel <= myLevel) {
        return false;
    }
    // Climbs from the tag to this level and compares identity; the level test above has already
    // ruled out the tag itself.
    const TagRecord *walk = tag.get();
    while (walk->myLevel > myLevel) {
        walk = walk->myParent.get();
    }
    return walk == this;
}

void TagRecord::collectTagNames(std::vector<std::string> &names) {
    // The set does the sorting, so the order in which the stack visits the tags does not matter.
    std::set<std::string> sorted;
    std::vector<KXSharedPtr<TagRecord>> stack(topLevelList().begin(), topLevelList().end());
    while (!stack.empty()) {
        KXSharedPtr<TagRecord> tag = stack.back();
        stack.pop_back();
        sorted.insert(tag->fullName());
        stack.insert(stack.end(), tag->myChildren.begin(), tag->myChildren.end());
    }
    names.insert(names.end(), sorted.begin(), sorted.end());
}

void TagRecord::collectTagPath(const KXSharedPtr<TagRecord> &tag,
                               std::vector<KXSharedPtr<TagRecord>> &path) {
    for (KXSharedPtr<TagRecord> walk = tag; !walk.isNull(); walk = walk->myParent) {
        path.push_back(walk);
    }
    // Reverses the whole list, not just the part added here, so the path must be empty on entry.
    std::reverse(path.begin(), path.end());
}

// Rebuilds the path between from and tag below to, without the tag's children. With tag "A/B/C",
// from "A" and to "X", the names collected are C, B, and the result is "X/B/C". A null from stands
// for the top level, so the whole path is copied.
KXSharedPtr<TagRecord> TagRecord::cloneSubTree(const KXSharedPtr<TagRecord> &tag,
                                               const KXSharedPtr<TagRecord> &from,
                                               const KXSharedPtr<TagRecord> &to) {
    std::vector<std::string> names;
    KXSharedPtr<TagRecord> walk = tag;
    while (walk != from) {
        // The top was passed without meeting from; no tag has been made yet.
        if (walk.isNull()) {
            return KXSharedPtr<TagRecord>();
        }
        names.push_back(walk->myName);
        walk = walk->myParent;
    }
    if (names.empty()) {
        return KXSharedPtr<TagRecord>();
    }
    KXSharedPtr<TagRecord> current = to;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        current = getTag(*it, current, 0);
    }
    return current;
}
