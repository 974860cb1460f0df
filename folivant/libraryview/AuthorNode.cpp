/*
 * Gives a node of the tree by author its title, cover and expand action, taking the title from the
 * author's display name, or from the "unknownAuthor" resource text when the node has a null
 * author.
 */
#include "AuthorNode.h"

#include "KXResource.h"

const KXTypeId AuthorNode::TYPE_ID(&FolivantNode::TYPE_ID);

AuthorNode::AuthorNode(KXBlockTreeNode &parent, std::size_t index,
                       const KXSharedPtr<AuthorRecord> &author)
    : FolivantNode(parent, index), myAuthor(author) {}

const KXResource &AuthorNode::resource() const {
    return KXResource::resource("libraryView")["authorNode"];
}

KXSharedPtr<KXImage> AuthorNode::extractCoverImage() const {
    return defaultCoverImage("booktree-author.png");
}

std::string AuthorNode::title() const {
    if (myAuthor.isNull()) {
        return resource()["unknownAuthor"].value();
    }
    return myAuthor->displayName();
}

void AuthorNode::initActions() {
    registerExpandTreeAction();
}
