#ifndef SERIESNODE_H
#define SERIESNODE_H

#include "BookRecord.h"
#include "FolivantNode.h"

// A run of an author's books of one series; its title is read from its
// first book each time.
class SeriesNode : public FolivantNode {
public:
    static const KXTypeId TYPE_ID;

    explicit SeriesNode(KXBlockTreeNode &parent);

    const KXTypeId &typeId() const override { return TYPE_ID; }
    const KXResource &resource() const override;
    KXSharedPtr<KXImage> extractCoverImage() const override;
    std::string title() const override;

    KXSharedPtr<BookRecord> firstBook() const;

protected:
    void initActions() override;
};

#endif // SERIESNODE_H
