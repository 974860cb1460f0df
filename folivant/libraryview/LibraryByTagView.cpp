/*
 * Brings the tag tree in line with the library without rebuilding it from nothing. The existing
 * tag nodes are first indexed by tag; each tag of the collected list then reuses its node or gets
 * a new one, and its book nodes are matched against the library's list. Tags found in the list are
 * struck from the index, so what is left there is stale and gets deleted. Reused nodes are the
 * same objects as before, which is how they keep their state across rebuilds.
 */
#include "LibraryByTagView.h"

#include <map>
#include <vector>

#include "BookLibrary.h"
#include "BookNode.h"
#include "CollectTagTree.h"
#include "TagNode.h"

namespace {

using LibraryByTagViewNodeMap = std::map<KXSharedPtr<TagRecord>, TagNode *, TagComparator>;

// Recurses through tag nodes only, so book nodes are neither indexed nor entered.
void libraryByTagViewCollectNodes(KXBlockTreeNode &parent, LibraryByTagViewNodeMap &nodes) {
    for (KXBlockTreeNode *child : parent.children()) {
        if (child->isInstanceOf(TagNode::TYPE_ID)) {
            auto *node = static_cast<TagNode *>(child);
            nodes[node->tag()] = node;
            libraryByTagViewCollectNodes(*node, nodes);
        }
    }
}

} // namespace

void LibraryByTagView::rebuildTree() {
    const std::vector<KXSharedPtr<TagRecord>> tags = collectTagTree();
    LibraryByTagViewNodeMap nodes;
    libraryByTagViewCollectNodes(rootNode(), nodes);

    // A deletion that takes the page's top node along sends the page back to
    // the root at once, so the top never names a deleted node.
    auto deleteNode = [this](KXBlockTreeNode *node) {
        // Climbs from the page's top node to the root, so deleting an ancestor of the top node is
        // caught as well as deleting the top node itself.
        for (KXBlockTreeNode *n = firstVisibleNode(); n != nullptr; n = n->parent()) {
            if (n == node) {
                setFirstVisibleNode(&rootNode());
                break;
            }
        }
        delete node;
    };

    for (const KXSharedPtr<TagRecord> &tag : tags) {
        TagNode *node = nullptr;
        auto it = nodes.find(tag);
        if (it != nodes.end()) {
            node = it->second;
        }
        if (node == nullptr) {
            if (tag.isNull() || tag->parent().isNull()) {
                node = new TagNode(rootNode(), tag);
            } else {
                // The parent's node is looked up, not created, so the list must name a parent tag
                // before its sub-tags.
                node = new TagNode(*nodes[tag->parent()], tag);
            }
            nodes[tag] = node;
        }
        // The matching prefix of book nodes stays; the rest is made anew
        // in front of the sub-tag nodes.
        const std::vector<KXSharedPtr<BookRecord>> &books = BookLibrary::instance().booksByTag(tag);
        // With nodes for books A, B, C and a library list of A, C, k stops at 1: B and C are
        // deleted, and C is made anew at index 1.
        std::size_t k = 0;
        while (k < books.size() && k < node->children().size() &&
               node->children()[k]->isInstanceOf(BookNode::TYPE_ID) &&
               static_cast<BookNode *>(node->children()[k])->book()->filePath() ==
                   books[k]->filePath()) {
            ++k;
        }
        // The index stays at k because the loop counts on a deleted node leaving its parent's
        // children, which moves the next one into its place.
        while (node->children().size() > k &&
               node->children()[k]->isInstanceOf(BookNode::TYPE_ID)) {
            deleteNode(node->children()[k]);
        }
        for (std::size_t j = k; j < books.size(); ++j) {
            new BookNode(*node, j, books[j]);
        }
    }
    for (const KXSharedPtr<TagRecord> &tag : tags) {
        nodes.erase(tag);
    }
    // Going backwards through tag order deletes a sub-tag's node before its parent's wherever the
    // parent sorts first, so no pointer left in the map is used after its node went with the
    // parent.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        deleteNode(it->second);
    }
}
