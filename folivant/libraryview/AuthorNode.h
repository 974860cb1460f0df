#ifndef AUTHORNODE_H
#define AUTHORNODE_H

#include <utility>
#include <vector>

#include "AuthorRecord.h"
#include "BookRecord.h"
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

    const KXSharedPtr<AuthorRecord> &author() const { return myAuthor; }

    // The books under the node in tree order, each with whether it shows in
    // a series, as the tree by author last filled it: a rebuild compares the
    // library's books with this list rather than walking the nodes.
    using ShownBooks = std::vector<std::pair<const BookRecord *, bool>>;
    const ShownBooks &shownBooks() const { return myShownBooks; }
    ShownBooks &shownBooks() { return myShownBooks; }

protected:
    void initActions() override;

private:
    const KXSharedPtr<AuthorRecord> myAuthor;
    ShownBooks myShownBooks; // their nodes hold the records alive
};

#endif // AUTHORNODE_H
