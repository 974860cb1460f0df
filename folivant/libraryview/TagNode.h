#ifndef TAGNODE_H
#define TAGNODE_H

#include "FolivantNode.h"
#include "TagRecord.h"

// A tag of the tree by tag: its books first, then its sub-tags in tag order.
// The node without a tag gathers the books that carry none.
class TagNode : public FolivantNode {
public:
    static const KXTypeId TYPE_ID;

    TagNode(KXBlockTreeNode &parent, const KXSharedPtr<TagRecord> &tag);
    ~TagNode() override;

    const KXTypeId &typeId() const override { return TYPE_ID; }
    const KXResource &resource() const override;
    KXSharedPtr<KXImage> extractCoverImage() const override;
    std::string title() const override;

    KXSharedPtr<TagRecord> tag() const { return myTag; }
    // Where a node for the tag belongs among the parent's current children.
    static std::size_t insertionIndex(const KXBlockTreeNode &parent,
                                      const KXSharedPtr<TagRecord> &tag);

protected:
    void initActions() override;

private:
    KXSharedPtr<TagRecord> myTag;
};

#endif // TAGNODE_H
