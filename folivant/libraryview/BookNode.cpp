/*
 * Supplies the texts, cover and highlight state that the FolivantNode painting code asks a book's
 * node for. The answers are read from the shared book record at each call, while the cover is
 * fetched once and then held by the base class.
 */
#include "BookNode.h"

#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "KXResource.h"
#include "LibraryViewHooks.h"
#include "TagNode.h"

const KXTypeId BookNode::TYPE_ID(&FolivantNode::TYPE_ID);

BookNode::BookNode(KXBlockTreeNode &parent, const KXSharedPtr<BookRecord> &book)
    : FolivantNode(parent), myBook(book) {}

BookNode::BookNode(KXBlockTreeNode &parent, std::size_t index, const KXSharedPtr<BookRecord> &book)
    : FolivantNode(parent, index), myBook(book) {}

const KXResource &BookNode::resource() const {
    return KXResource::resource("libraryView")["bookNode"];
}

bool BookNode::isHighlighted() const {
    // An empty current path means no match, so a record with an empty path is not highlighted
    // either.
    const std::string current = LibraryViewHooks::currentPath();
    return !current.empty() && current == myBook->filePath();
}

KXSharedPtr<KXImage> BookNode::extractCoverImage() const {
    const KXSharedPtr<FormatPlugin> plugin =
        FormatPluginRegistry::instance().pluginForBook(*myBook);
    if (!plugin.isNull()) {
        // A plug-in that yields no cover falls through to the default picture, just as a missing
        // plug-in does.
        KXSharedPtr<KXImage> cover = plugin->coverImage(*myBook);
        if (!cover.isNull()) {
            return cover;
        }
    }
    return defaultCoverImage("booktree-book.png");
}

std::string BookNode::title() const {
    return myBook->title();
}

std::string BookNode::summary() const {
    // Author names are given only directly under a tag; under an author or a series the line stays
    // empty.
    if (parent() == nullptr || !parent()->isInstanceOf(TagNode::TYPE_ID)) {
        return std::string();
    }
    const auto &authors = myBook->authors();
    if (authors.empty()) {
        return resource()["unknownAuthor"].value();
    }
    std::string result;
    for (const auto &author : authors) {
        if (!result.empty()) {
            result += ", ";
        }
        result += author->displayName();
    }
    return result;
}
