/*
 * Ties the tree to the library's revision counter: painting compares it with the revision last
 * built and calls the subclass's rebuildTree only when the library has moved on. Showing a book
 * rebuilds regardless, then searches the whole tree, since one book may have several nodes.
 */
#include "LibraryView.h"

#include <deque>
#include <vector>

#include "BookLibrary.h"
#include "BookNode.h"
#include "KXResource.h"
#include "LibraryViewHooks.h"

LibraryView::LibraryView(KXPaintContext &context) : KXBlockTreeView(context) {}

const std::string &LibraryView::caption() const {
    myCaption = KXResource::resource("library")["caption"].value();
    return myCaption;
}

KXColor LibraryView::backgroundColor() const {
    return LibraryViewHooks::colorByName("Background");
}

void LibraryView::paint() {
    const unsigned revision = static_cast<unsigned>(BookLibrary::instance().revision());
    // The revision is noted before the rebuild, so later paints at the same revision go straight
    // to drawing.
    if (myBuiltRevision < revision) {
        myBuiltRevision = revision;
        rebuildTree();
    }
    KXBlockTreeView::paint();
}

void LibraryView::showBookNode(const KXSharedPtr<BookRecord> &book) {
    rebuildTree();
    if (book.isNull()) {
        return;
    }
    std::vector<KXBlockTreeNode *> candidates;
    // Breadth first, so candidates nearer the root come earlier. Book nodes are compared by file
    // path and never entered.
    std::deque<KXBlockTreeNode *> queue{&rootNode()};
    while (!queue.empty()) {
        KXBlockTreeNode *node = queue.front();
        queue.pop_front();
        for (KXBlockTreeNode *child : node->children()) {
            if (child->isInstanceOf(BookNode::TYPE_ID)) {
                if (static_cast<BookNode *>(child)->book()->filePath() == book->filePath()) {
                    candidates.push_back(child);
                }
            } else {
                queue.push_back(child);
            }
        }
    }
    if (candidates.empty()) {
        return;
    }
    KXBlockTreeNode *best = candidates.front();
    // A fully visible node wins, then the first one that is not INVISIBLE, then simply the first
    // found. This avoids scrolling when a copy is already on the page.
    int bestMode = INVISIBLE;
    for (KXBlockTreeNode *candidate : candidates) {
        const int mode = visibilityMode(candidate);
        if ((bestMode != VISIBLE && mode == VISIBLE) ||
            (bestMode == INVISIBLE && mode != INVISIBLE)) {
            best = candidate;
            bestMode = mode;
        }
    }
    ensureVisible(best);
}
