/*
 * Shows the tree as a vertical list whose scroll position is a pair: the first visible node and
 * the pixels of it hidden above the window. Scrolling, paging and the scroll bar change only this
 * pair, then ask the application for a refresh. Heights are asked from the nodes on each walk and
 * not stored, so positions follow from walking next() and previous(). paint() corrects a pair that
 * no longer fits, and records whether content lies below, which the forward steps depend on.
 */
#include "KXBlockTreeView.h"

#include <algorithm>

#include "KXApplication.h"
#include "KXPaintContext.h"

const KXTypeId KXBlockTreeView::TYPE_ID(&KXView::TYPE_ID);
const KXTypeId KXBlockTreeView::RootNode::TYPE_ID(&KXBlockTreeNode::TYPE_ID);

void KXBlockTreeView::RootNode::paint(KXPaintContext &, int) {}

int KXBlockTreeView::RootNode::height(KXPaintContext &) const {
    return 0;
}

KXBlockTreeView::KXBlockTreeView(KXPaintContext &context)
    : KXView(context), myRootNode(*this), myFirstVisible(&myRootNode) {}

void KXBlockTreeView::refreshWindow() {
    if (KXApplication *application = KXApplication::Instance()) {
        application->refreshWindow();
    }
}

// The first visible node may be among those deleted, so the position goes back to the root, which
// lives as long as the view.
void KXBlockTreeView::clear() {
    myRootNode.clear();
    mySkip = 0;
    myFirstVisible = &myRootNode;
}

void KXBlockTreeView::setFirstVisibleNode(KXBlockTreeNode *node) {
    if (node != myFirstVisible) {
        myFirstVisible = node;
        mySkip = 0;
    }
}

void KXBlockTreeView::scroll(int mode, bool backward) {
    const int steps = backward ? -1 : 1;
    if (mode == PAGE) {
        onScrollbarPageStep(VERTICAL, steps);
    } else if (mode == NODE) {
        onScrollbarStep(VERTICAL, steps);
    }
}

int KXBlockTreeView::visibilityMode(const KXBlockTreeNode *node) const {
    const KXBlockTreeNode *walk = &myRootNode;
    // The first visible node may sit under a node that was closed since; the walk from the root
    // then misses it and nothing counts as visible.
    while (walk != nullptr && walk != myFirstVisible) {
        walk = walk->next();
    }
    if (walk == nullptr) {
        return INVISIBLE;
    }
    // The first visible node is judged by its top alone: with nothing hidden it is VISIBLE even
    // when taller than the window.
    if (node == myFirstVisible) {
        return mySkip != 0 ? TOP_HIDDEN : VISIBLE;
    }
    KXPaintContext &context = this->context();
    // The hidden pixels are added because the first node's full height is subtracted below. With
    // window 100, skip 20 and a first node of 50, room goes from 120 to 70: a next node of 70 is
    // VISIBLE, one of 80 is BOTTOM_CUT.
    long long room = static_cast<long long>(context.height()) + mySkip;
    for (walk = myFirstVisible; walk != nullptr && room > 0; walk = walk->next()) {
        const int height = walk->height(context);
        if (walk == node) {
            return height > room ? BOTTOM_CUT : VISIBLE;
        }
        room -= height;
    }
    return INVISIBLE;
}

void KXBlockTreeView::ensureVisible(KXBlockTreeNode *node) {
    if (visibilityMode(node) == VISIBLE) {
        return;
    }
    // Must come before previous() and the second visibility check, which see only children of open
    // nodes.
    for (KXBlockTreeNode *ancestor = node->parent(); ancestor != nullptr;
         ancestor = ancestor->parent()) {
        ancestor->open(true);
    }
    KXBlockTreeNode *before = node->previous();
    setFirstVisibleNode(before != nullptr ? before : node);
    // The node before may be so tall that it pushes this one over the bottom edge; then this one
    // goes to the top itself.
    if (before != nullptr && visibilityMode(node) != VISIBLE) {
        setFirstVisibleNode(node);
    }
}

KXBlockTreeNode *KXBlockTreeView::findNode(int &y) const {
    KXPaintContext &context = this->context();
    // Turns the window height into one measured from the first node's top. With skip 20 and a
    // first node of 50, y 40 becomes 60 and ends as 10 in the next node.
    y += mySkip;
    for (KXBlockTreeNode *node = myFirstVisible; node != nullptr; node = node->next()) {
        const int height = node->height(context);
        if (y < height) {
            return node;
        }
        y -= height;
    }
    return nullptr;
}

void KXBlockTreeView::paint() {
    KXPaintContext &context = this->context();
    // Runs at most twice: after a reset to the root with no skip, the check below cannot ask for
    // another pass.
    for (;;) {
        context.clear(backgroundColor());
        const int windowHeight = context.height();
        int y = -mySkip;
        // Collects the pixels above the window: the hidden part of the first visible node plus the
        // nodes before it.
        int above = mySkip;
        bool met = false;
        for (KXBlockTreeNode *node = &myRootNode; node != nullptr; node = node->next()) {
            const int height = node->height(context);
            if (!met) {
                if (node != myFirstVisible) {
                    above += height;
                    continue;
                }
                met = true;
            }
            // Nodes below the window are not painted, but the walk goes on to measure them for the
            // scroll bar.
            if (y <= windowHeight) {
                node->paint(context, y);
            }
            y += height;
        }
        const bool scrolled = myFirstVisible != &myRootNode || mySkip != 0;
        if (!met || (above + y <= windowHeight && scrolled)) {
            // The first visible node left the tree's shown part, or the
            // content no longer fills the window: show it from the top.
            myFirstVisible = &myRootNode;
            mySkip = 0;
            continue;
        }
        // With 50 above, y at 130 and window 100, below is 30 and the bar gets full 180, from 50,
        // to 150. If the content ends inside the window, below is 0 and the blank rest counts in
        // the full size.
        const int below = y > windowHeight ? y - windowHeight : 0;
        myCanScrollForward = below > 0;
        const bool enabled = above > 0 || below > 0;
        setScrollbarEnabled(VERTICAL, enabled);
        if (enabled) {
            setScrollbarParameters(VERTICAL, above + windowHeight + below, above,
                                   above + windowHeight);
        }
        return;
    }
}

bool KXBlockTreeView::onPointerPress(int x, int y) {
    if (KXBlockTreeNode *node = findNode(y)) {
        // The node may be gone once its hyperlink has run.
        node->onPointerPress(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    }
    return true;
}

bool KXBlockTreeView::onPointerMove(int x, int y) {
    const KXBlockTreeNode *node = findNode(y);
    const bool over = node != nullptr && node->isOverHyperlink(static_cast<std::uint32_t>(x),
                                                               static_cast<std::uint32_t>(y));
    if (KXApplication *application = KXApplication::Instance()) {
        application->setHyperlinkCursor(over);
    }
    return true;
}

void KXBlockTreeView::onScrollbarStep(int direction, int steps) {
    if (direction != VERTICAL) {
        return;
    }
    const bool backward = steps < 0;
    // Widened before the sign changes, as the negated smallest int does not fit an int.
    long long count = backward ? -static_cast<long long>(steps) : steps;
    if (!backward && !myCanScrollForward) {
        return;
    }
    KXPaintContext &context = this->context();
    while (count > 0) {
        // Going back from a partly hidden node first brings out its top, and that uses one step.
        if (backward && mySkip != 0) {
            mySkip = 0;
            --count;
            continue;
        }
        // Nodes without height are passed over without using up a step.
        if (myFirstVisible->height(context) > 0) {
            --count;
        }
        // The step is charged to the node being left. One step forward from the root passes its
        // height of 0 for free, reaches the first child, and spends the step going on to the
        // second, if both have height.
        KXBlockTreeNode *neighbour = backward ? myFirstVisible->previous() : myFirstVisible->next();
        if (neighbour == nullptr) {
            break;
        }
        setFirstVisibleNode(neighbour);
    }
    refreshWindow();
}

void KXBlockTreeView::onScrollbarPageStep(int direction, int steps) {
    if (direction != VERTICAL) {
        return;
    }
    const bool backward = steps < 0;
    long long count = backward ? -static_cast<long long>(steps) : steps;
    if (!backward && !myCanScrollForward) {
        return;
    }
    KXPaintContext &context = this->context();
    for (; count > 0; --count) {
        const int windowHeight = context.height();
        // Forward, the node that crosses the bottom edge becomes the top;
        // backward, the nodes that fit wholly above the old top come in.
        long long room = backward ? static_cast<long long>(windowHeight) - mySkip
                                  : static_cast<long long>(windowHeight) -
                                        (myFirstVisible->height(context) - mySkip);
        KXBlockTreeNode *node = myFirstVisible;
        while (room >= 0) {
            node = backward ? node->previous() : node->next();
            if (node == nullptr) {
                break;
            }
            // Forward with window 100 and 60 of the first node showing, room is 40: a node of 30
            // leaves 10, then one of 50 leaves -40, becomes the top and ends the page.
            room -= node->height(context);
            if (!backward || room > 0) {
                myFirstVisible = node;
            }
        }
        mySkip = 0;
    }
    refreshWindow();
}

void KXBlockTreeView::onScrollbarMoved(int direction, int full, int from, int) {
    if (direction != VERTICAL) {
        return;
    }
    KXPaintContext &context = this->context();
    const std::uint32_t windowHeight = static_cast<std::uint32_t>(context.height());
    // The position is a pixel offset from the top of the whole list, as paint() reports it, held
    // back so that a full window remains below. With full 180, window 100 and from 120 it becomes
    // 80; after a node of 30, a node of 70 comes first with 50 hidden.
    std::uint32_t position =
        std::min(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(full) - windowHeight);
    for (KXBlockTreeNode *node = &myRootNode; node != nullptr; node = node->next()) {
        const std::uint32_t height = static_cast<std::uint32_t>(node->height(context));
        if (position < height) {
            myFirstVisible = node;
            mySkip = static_cast<int>(position);
            break;
        }
        position -= height;
    }
    refreshWindow();
}
