/*
 * Keeps a tree of blocks in which a parent owns an ordered list of child pointers and a child
 * stores its own index in that list. Construction, destruction and clear() keep the two in step,
 * so previous() and next() reach a sibling by index without a search. Those two walk the tree in
 * shown order, and the view builds painting and scrolling on them. Hyperlinks lie in a map sorted
 * by rectangle, and a press runs at most one of them.
 */
#include "KXBlockTreeNode.h"

#include <algorithm>

#include "KXRunnable.h"

const KXTypeId KXBlockTreeNode::TYPE_ID(&KXObjectWithRTTI::TYPE_ID);

// Sorts the corners so that contains() can rely on left <= right and top <= bottom: (30, 5) and
// (10, 20) give left 10, top 5, right 30, bottom 20.
KXBlockTreeNode::Rectangle::Rectangle(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                                      std::uint32_t y1)
    : left(std::min(x0, x1)), top(std::min(y0, y1)), right(std::max(x0, x1)),
      bottom(std::max(y0, y1)) {}

bool KXBlockTreeNode::Rectangle::contains(std::uint32_t x, std::uint32_t y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
}

// Key order of the hyperlink map. Two rectangles count as the same key only when all four sides
// match, so overlapping links keep separate entries.
bool KXBlockTreeNode::Rectangle::operator<(const Rectangle &other) const {
    if (left != other.left) {
        return left < other.left;
    }
    if (top != other.top) {
        return top < other.top;
    }
    if (right != other.right) {
        return right < other.right;
    }
    return bottom < other.bottom;
}

bool KXBlockTreeNode::Rectangle::operator==(const Rectangle &other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

KXBlockTreeNode::KXBlockTreeNode(KXBlockTreeView &view)
    : myView(view), myParent(nullptr), myChildIndex(0), myIsOpen(true) {}

// The parent owns the new node and later frees it with delete, so a child must be created with
// new.
KXBlockTreeNode::KXBlockTreeNode(KXBlockTreeNode &parent, std::size_t index)
    : myView(parent.myView), myParent(&parent), myIsOpen(false) {
    std::vector<KXBlockTreeNode *> &siblings = parent.myChildren;
    if (index < siblings.size()) {
        myChildIndex = index;
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
        // The nodes pushed back must learn their new index: an insert at 1 among three turns the
        // old 1 and 2 into 2 and 3.
        for (std::size_t i = index + 1; i < siblings.size(); ++i) {
            siblings[i]->myChildIndex = i;
        }
    } else {
        myChildIndex = siblings.size();
        siblings.push_back(this);
    }
}

KXBlockTreeNode::~KXBlockTreeNode() {
    // A child deleted by clear() has no parent any more and skips this; only a node deleted on its
    // own has to close the gap in the list.
    if (myParent != nullptr) {
        std::vector<KXBlockTreeNode *> &siblings = myParent->myChildren;
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end()) {
            const std::size_t index = static_cast<std::size_t>(it - siblings.begin());
            siblings.erase(it);
            for (std::size_t i = index; i < siblings.size(); ++i) {
                siblings[i]->myChildIndex = i;
            }
        }
    }
    clear();
}

void KXBlockTreeNode::clear() {
    // Taken out first, so that each child's destructor leaves the list alone
    // and a child that deletes others cannot reach a deleted one through it.
    std::vector<KXBlockTreeNode *> children;
    children.swap(myChildren);
    for (KXBlockTreeNode *child : children) {
        child->myParent = nullptr;
        delete child;
    }
}

int KXBlockTreeNode::depth() const {
    int depth = 0;
    for (const KXBlockTreeNode *node = myParent; node != nullptr; node = node->myParent) {
        ++depth;
    }
    return depth;
}

KXBlockTreeNode *KXBlockTreeNode::previous() const {
    if (myChildIndex == 0 || myParent == nullptr) {
        return myParent;
    }
    KXBlockTreeNode *node = myParent->myChildren[myChildIndex - 1];
    // The node shown just above is the last shown descendant of the sibling before, so the descent
    // stops at a closed or childless node.
    while (node->myIsOpen && !node->myChildren.empty()) {
        node = node->myChildren.back();
    }
    return node;
}

KXBlockTreeNode *KXBlockTreeNode::next() const {
    if (myIsOpen && !myChildren.empty()) {
        return myChildren.front();
    }
    // Climbs until some ancestor, or the node itself, has a later sibling; reaching the root means
    // this was the last node.
    for (const KXBlockTreeNode *node = this; node->myParent != nullptr; node = node->myParent) {
        const std::vector<KXBlockTreeNode *> &siblings = node->myParent->myChildren;
        if (node->myChildIndex + 1 < siblings.size()) {
            return siblings[node->myChildIndex + 1];
        }
    }
    return nullptr;
}

void KXBlockTreeNode::addHyperlink(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                                   std::uint32_t y1, const KXSharedPtr<KXRunnable> &runnable) {
    myHyperlinks[Rectangle(x0, y0, x1, y1)] = runnable;
}

void KXBlockTreeNode::removeAllHyperlinks() {
    myHyperlinks.clear();
}

bool KXBlockTreeNode::isOverHyperlink(std::uint32_t x, std::uint32_t y) const {
    for (const auto &link : myHyperlinks) {
        if (link.first.contains(x, y)) {
            return true;
        }
    }
    return false;
}

void KXBlockTreeNode::onPointerPress(std::uint32_t x, std::uint32_t y) {
    for (const auto &link : myHyperlinks) {
        if (link.first.contains(x, y)) {
            // Held here: the runnable may remove this node, and its links
            // with it.
            const KXSharedPtr<KXRunnable> runnable = link.second;
            if (!runnable.isNull()) {
                runnable->run();
            }
            // The loop must not go on after the run, since the map it walks may be gone.
            return;
        }
    }
}
