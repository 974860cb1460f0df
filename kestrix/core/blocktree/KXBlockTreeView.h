#ifndef KXBLOCKTREEVIEW_H
#define KXBLOCKTREEVIEW_H

#include "KXBlockTreeNode.h"
#include "KXView.h"

// A view that shows a tree of self-painting blocks as one vertical list and
// scrolls it by nodes, by pages or to a scroll-bar position. Pressing a
// node's hyperlink runs its runnable. The library views derive from it.
class KXBlockTreeView : public KXView {
public:
    static const KXTypeId TYPE_ID;

    // The invisible root, of height 0.
    class RootNode : public KXBlockTreeNode {
    public:
        static const KXTypeId TYPE_ID;

        explicit RootNode(KXBlockTreeView &view) : KXBlockTreeNode(view) {}

        const KXTypeId &typeId() const override { return TYPE_ID; }
        void paint(KXPaintContext &context, int vOffset) override;
        int height(KXPaintContext &context) const override;
    };

    // The modes of scroll.
    enum ScrollMode { PAGE = 1, NODE = 2 };
    // The answers of visibilityMode.
    enum Visibility { INVISIBLE = 0, VISIBLE = 1, TOP_HIDDEN = 2, BOTTOM_CUT = 3 };

    explicit KXBlockTreeView(KXPaintContext &context);

    const KXTypeId &typeId() const override { return TYPE_ID; }

    RootNode &rootNode() { return myRootNode; }
    // Deletes every node but the root and shows the top.
    void clear();

    KXBlockTreeNode *firstVisibleNode() const { return myFirstVisible; }
    // Another node starts at its top; the same node keeps its hidden part.
    void setFirstVisibleNode(KXBlockTreeNode *node);

    // One page (PAGE) or one node (NODE) up or down; other modes do nothing.
    void scroll(int mode, bool backward);
    // How the node lies in the window (Visibility).
    int visibilityMode(const KXBlockTreeNode *node) const;
    // Opens the node's ancestors and scrolls so that it shows, with the node
    // before it above when possible. Nothing is repainted.
    void ensureVisible(KXBlockTreeNode *node);
    // The node at the window's height y, or null; y becomes relative to the
    // node's top.
    KXBlockTreeNode *findNode(int &y) const;

    void paint() override;
    bool onPointerPress(int x, int y) override;
    bool onPointerMove(int x, int y) override;
    void onScrollbarMoved(int direction, int full, int from, int to) override;
    void onScrollbarStep(int direction, int steps) override;
    void onScrollbarPageStep(int direction, int steps) override;

private:
    static void refreshWindow();

    RootNode myRootNode;
    KXBlockTreeNode *myFirstVisible;
    // Pixels of the first visible node hidden above the window.
    int mySkip = 0;
    // Whether the last paint found content below the window.
    bool myCanScrollForward = false;
};

#endif // KXBLOCKTREEVIEW_H
