#ifndef FOLIVANTNODE_H
#define FOLIVANTNODE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KXBlockTreeNode.h"
#include "KXRunnableWithKey.h"
#include "KXSharedPtr.h"

class KXImage;
class KXPaintContext;
class KXResource;

// A node of the library trees: a cover at the left, indented by depth, a
// title line, a smaller summary line and up to two rows of pressable
// action labels. Node kinds supply the texts, the cover and the actions.
class FolivantNode : public KXBlockTreeNode {
public:
    static const KXTypeId TYPE_ID;

    // The measures of one node block for a unit u and a depth d.
    struct Geometry {
        int coverLeft, coverTop, coverWidth, coverHeight;
        int textLeft, titleBaseline, summaryBaseline, mainBaseline, auxiliaryBaseline;
        int height, tallHeight;
    };
    static Geometry geometry(int unit, int depth);

    class ExpandTreeAction : public KXRunnableWithKey {
    public:
        explicit ExpandTreeAction(FolivantNode &node) : myNode(node) {}
        void run() override;
        std::string key() const override;

    private:
        FolivantNode &myNode;
    };

    FolivantNode(KXBlockTreeNode &parent, std::size_t index = SIZE_MAX);
    ~FolivantNode() override;

    const KXTypeId &typeId() const override { return TYPE_ID; }
    void paint(KXPaintContext &context, int vOffset) override;
    int height(KXPaintContext &context) const override;

    virtual const KXResource &resource() const = 0;
    virtual bool isHighlighted() const;
    virtual void drawCover(KXPaintContext &context, int vOffset);
    virtual KXSharedPtr<KXImage> extractCoverImage() const = 0;
    virtual std::string title() const = 0;
    virtual std::string summary() const;

    KXSharedPtr<KXImage> coverImage() const;
    static KXSharedPtr<KXImage> defaultCoverImage(const std::string &fileName);
    static int unitSize(KXPaintContext &context);
    void expandOrCollapseSubtree();

    struct ActionEntry {
        KXSharedPtr<KXRunnableWithKey> action;
        bool auxiliary;
    };
    const std::vector<ActionEntry> &actions() const { return myActions; }

protected:
    virtual void initActions();
    void registerAction(const KXSharedPtr<KXRunnableWithKey> &action, bool auxiliary);
    void registerExpandTreeAction();

private:
    void drawAction(KXPaintContext &context, int vOffset, int unit, const ActionEntry &entry,
                    int &offset);

    mutable bool myCoverCached = false;
    mutable KXSharedPtr<KXImage> myCachedCover;
    std::vector<ActionEntry> myActions;
    bool myActionsInitialized = false;
};

#endif // FOLIVANTNODE_H
