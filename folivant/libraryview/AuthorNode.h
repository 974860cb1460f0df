#ifndef AUTHORNODE_H
#define AUTHORNODE_H

#include "AuthorRecord.h"
#include "FolivantNode.h"

// An author of the tree by author, holding the author's series and books;
// the empty author gathers the books without authors.
class AuthorNode : public FolivantNode {
public:
    static const KXTypeId TYPE_ID;

    AuthorNode(KXBlockTreeNode &parent, std::size_t index, const KXSharedPtr<AuthorRecord> &author);

    const KXTypeId &typeId() const override { return TYPE_ID; }
    const KXResource &resource() const override;
    KXSharedPtr<KXImage> extractCoverImage() const override;
    std::string title() const override;

    KXSharedPtr<AuthorRecord> author() const { return myAuthor; }

protected:
    void initActions() override;

private:
    const KXSharedPtr<AuthorRecord> myAuthor;
};

#endif // AUTHORNODE_H
