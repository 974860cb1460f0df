#ifndef KXBLOCKTREENODE_H
#define KXBLOCKTREENODE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "KXObjectWithRTTI.h"
#include "KXSharedPtr.h"

class KXBlockTreeView;
class KXPaintContext;
class KXRunnable;

// A block of a block tree view: it paints itself at a vertical offset and
// knows its height without painting. Open nodes show their children below
// them. Rectangles of a node's area can be hyperlinks that run a runnable
// when pressed. A node owns its children.
class KXBlockTreeNode : public KXObjectWithRTTI {
public:
    static const KXTypeId TYPE_ID;

    // In node coordinates: x from the window's left edge, y from the node's
    // top. Borders belong to the rectangle.
    struct Rectangle {
        // From two opposite corners in any order.
        Rectangle(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1);

        bool contains(std::uint32_t x, std::uint32_t y) const;
        // By left, then top, right, bottom.
        bool operator<(const Rectangle &other) const;
        bool operator==(const Rectangle &other) const;

        std::uint32_t left;
        std::uint32_t top;
        std::uint32_t right;
        std::uint32_t bottom;
    };

    // A closed child of the parent, inserted at index, or appended when index
    // is past the children.
    KXBlockTreeNode(KXBlockTreeNode &parent, std::size_t index = SIZE_MAX);
    // Leaves the parent's children (the later ones move up) and deletes its
    // own.
    ~KXBlockTreeNode() override;

    KXBlockTreeNode(const KXBlockTreeNode &) = delete;
    KXBlockTreeNode &operator=(const KXBlockTreeNode &) = delete;

    virtual void paint(KXPaintContext &context, int vOffset) = 0;
    virtual int height(KXPaintContext &context) const = 0;

    // Deletes the children.
    void clear();

    bool isOpen() const { return myIsOpen; }
    // Nothing is repainted.
    void open(bool open) { myIsOpen = open; }
    // The number of ancestors.
    int depth() const;

    KXBlockTreeView &view() const { return myView; }
    KXBlockTreeNode *parent() const { return myParent; }
    std::size_t childIndex() const { return myChildIndex; }
    const std::vector<KXBlockTreeNode *> &children() const { return myChildren; }

    // Neighbours in the order the view shows the nodes (children of open
    // nodes after them); null at the ends.
    KXBlockTreeNode *previous() const;
    KXBlockTreeNode *next() const;

    // The same rectangle again replaces its runnable; overlapping ones stay.
    void addHyperlink(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1,
                      const KXSharedPtr<KXRunnable> &runnable);
    void removeAllHyperlinks();
    bool isOverHyperlink(std::uint32_t x, std::uint32_t y) const;
    // Runs the runnable of the first rectangle (in rectangle order) under
    // the point. The runnable may delete this node.
    void onPointerPress(std::uint32_t x, std::uint32_t y);

protected:
    // A root: open, without parent.
    explicit KXBlockTreeNode(KXBlockTreeView &view);

private:
    KXBlockTreeView &myView;
    KXBlockTreeNode *myParent;
    std::size_t myChildIndex;
    std::vector<KXBlockTreeNode *> myChildren;
    bool myIsOpen;
    std::map<Rectangle, KXSharedPtr<KXRunnable>> myHyperlinks;
};

#endif // KXBLOCKTREENODE_H
