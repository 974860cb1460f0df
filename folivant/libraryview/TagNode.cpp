/*
 * Places itself among its parent's children at construction, after the books and in tag order, and
 * offers the edit, clone and remove actions only when it stands for a real tag.
 */
#include "TagNode.h"

#include "KXResource.h"
#include "TagCloneAction.h"
#include "TagEditAction.h"
#include "TagRemoveAction.h"

const KXTypeId TagNode::TYPE_ID(&FolivantNode::TYPE_ID);

// The index is worked out before the base class attaches the node, so the new node is not among
// the children being searched.
TagNode::TagNode(KXBlockTreeNode &parent, const KXSharedPtr<TagRecord> &tag)
    : FolivantNode(parent, insertionIndex(parent, tag)), myTag(tag) {}

TagNode::~TagNode() {
    myTag = KXSharedPtr<TagRecord>();
}

// Scans back from the end, past tag nodes that do not sort before the new tag. With two books and
// then tags a and c, inserting b passes c and stops at a, giving index 3.
std::size_t TagNode::insertionIndex(const KXBlockTreeNode &parent,
                                    const KXSharedPtr<TagRecord> &tag) {
    const std::vector<KXBlockTreeNode *> &nodes = parent.children();
    std::size_t i = nodes.size();
    while (i > 0) {
        const KXBlockTreeNode *child = nodes[i - 1];
        // A child that is not a tag node ends the scan, so a tag never lands in front of the
        // books.
        if (!child->isInstanceOf(TYPE_ID)) {
            break;
        }
        if (TagComparator()(static_cast<const TagNode *>(child)->tag(), tag)) {
            break;
        }
        --i;
    }
    return i;
}

const KXResource &TagNode::resource() const {
    return KXResource::resource("libraryView")["tagNode"];
}

KXSharedPtr<KXImage> TagNode::extractCoverImage() const {
    return defaultCoverImage("booktree-tag.png");
}

std::string TagNode::title() const {
    if (myTag.isNull()) {
        return resource()["noTags"].value();
    }
    return myTag->name();
}

void TagNode::initActions() {
    registerExpandTreeAction();
    // The node without a tag has nothing to rename, copy or remove, so it only expands.
    if (!myTag.isNull()) {
        registerAction(KXSharedPtr<KXRunnableWithKey>(new TagEditAction(myTag)), false);
        registerAction(KXSharedPtr<KXRunnableWithKey>(new TagCloneAction(myTag)), false);
        registerAction(KXSharedPtr<KXRunnableWithKey>(new TagRemoveAction(myTag)), false);
    }
}
