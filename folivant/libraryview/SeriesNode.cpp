/*
 * Holds no series data of its own: title and cover are both derived from the child nodes on
 * request, so they follow the children as these change.
 */
#include "SeriesNode.h"

#include "BookNode.h"
#include "KXResource.h"

const KXTypeId SeriesNode::TYPE_ID(&FolivantNode::TYPE_ID);

SeriesNode::SeriesNode(KXBlockTreeNode &parent) : FolivantNode(parent) {}

const KXResource &SeriesNode::resource() const {
    return KXResource::resource("libraryView")["seriesNode"];
}

// The cast is unchecked, so the first child of a series node must be a BookNode. A series without
// children gives an empty pointer, which title() turns into an empty string.
KXSharedPtr<BookRecord> SeriesNode::firstBook() const {
    if (children().empty()) {
        return KXSharedPtr<BookRecord>();
    }
    return static_cast<const BookNode *>(children().front())->book();
}

// The first child in order that has a cover supplies it; children without one are passed over.
KXSharedPtr<KXImage> SeriesNode::extractCoverImage() const {
    for (const KXBlockTreeNode *child : children()) {
        KXSharedPtr<KXImage> cover = static_cast<const FolivantNode *>(child)->coverImage();
        if (!cover.isNull()) {
            return cover;
        }
    }
    return KXSharedPtr<KXImage>();
}

std::string SeriesNode::title() const {
    const KXSharedPtr<BookRecord> book = firstBook();
    return book.isNull() ? std::string() : book->seriesTitle();
}

void SeriesNode::initActions() {
    registerExpandTreeAction();
}
