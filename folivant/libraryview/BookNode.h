#ifndef BOOKNODE_H
#define BOOKNODE_H

#include "BookRecord.h"
#include "FolivantNode.h"

// One book of a library tree; a book has a node under each of its authors
// and each of its tags.
class BookNode : public FolivantNode {
public:
    static const KXTypeId TYPE_ID;

    BookNode(KXBlockTreeNode &parent, const KXSharedPtr<BookRecord> &book);
    BookNode(KXBlockTreeNode &parent, std::size_t index, const KXSharedPtr<BookRecord> &book);

    const KXTypeId &typeId() const override { return TYPE_ID; }
    const KXResource &resource() const override;
    bool isHighlighted() const override;
    KXSharedPtr<KXImage> extractCoverImage() const override;
    std::string title() const override;
    std::string summary() const override;

    const KXSharedPtr<BookRecord> &book() const { return myBook; }

private:
    const KXSharedPtr<BookRecord> myBook;
};

#endif // BOOKNODE_H
