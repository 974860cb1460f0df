/*
 * Flattens the library's tags into a list where a parent comes before its children, adding
 * ancestors that the library does not list itself.
 */
#include "CollectTagTree.h"

#include <set>

#include "BookLibrary.h"

std::vector<KXSharedPtr<TagRecord>> collectTagTree() {
    std::vector<KXSharedPtr<TagRecord>> result;
    std::set<const TagRecord *> listed;
    bool emptyListed = false;
    for (const KXSharedPtr<TagRecord> &tag : BookLibrary::instance().tags()) {
        if (tag.isNull()) {
            if (!emptyListed) {
                result.push_back(tag);
                emptyListed = true;
            }
            continue;
        }
        // The path runs from the tag up to its root, so it is read backwards: for a/b/c it holds
        // c, b, a and yields a, b, c, less those already listed.
        std::vector<KXSharedPtr<TagRecord>> path;
        for (KXSharedPtr<TagRecord> t = tag; !t.isNull(); t = t->parent()) {
            path.push_back(t);
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            if (listed.insert(it->get()).second) {
                result.push_back(*it);
            }
        }
    }
    return result;
}
