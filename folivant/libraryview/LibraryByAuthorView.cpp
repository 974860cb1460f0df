/*
 * Brings the author tree in line with the library while keeping as much of the view as it can.
 * rebuildTree() merges the sorted authors with the existing nodes, refilling, inserting or marking
 * nodes for removal. It then settles the scroll position and deletes the marked nodes last. Within
 * an author, fillAuthorNode() groups books by series and records what it showed, which
 * isAuthorNodeUpToDate() compares with the library next time.
 */
#include "LibraryByAuthorView.h"

#include <algorithm>
#include <vector>

#include "AuthorNode.h"
#include "BookLibrary.h"
#include "BookNode.h"
#include "SeriesNode.h"

namespace {

// Tests the node and its ancestors, since deleting an author node takes the books and series below
// it along.
bool libraryByAuthorViewContains(const std::set<KXBlockTreeNode *> &nodes, KXBlockTreeNode *node) {
    for (KXBlockTreeNode *n = node; n != nullptr; n = n->parent()) {
        if (nodes.count(n) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void LibraryByAuthorView::rebuildTree() {
    BookLibrary &library = BookLibrary::instance();
    AuthorNode *anchor = nullptr;
    // The anchor is the author at or above the first visible node; at the root it stays null and
    // the scroll position is left alone.
    if (firstVisibleNode() != &rootNode()) {
        for (KXBlockTreeNode *n = firstVisibleNode(); n != nullptr; n = n->parent()) {
            if (n->isInstanceOf(AuthorNode::TYPE_ID)) {
                anchor = static_cast<AuthorNode *>(n);
                break;
            }
        }
    }

    const std::vector<KXSharedPtr<AuthorRecord>> authors = library.authors();
    // A copy, because inserting and deleting nodes below changes the root's own child list.
    const std::vector<KXBlockTreeNode *> existing = rootNode().children();
    std::size_t i = 0;
    // Index in the live child list. Marked nodes still count, as they are not deleted until the
    // end.
    std::size_t position = 0;
    bool anchorChanged = false;
    std::set<KXBlockTreeNode *> toDelete;
    static const BookSet noBooks;

    for (const KXSharedPtr<AuthorRecord> &author : authors) {
        bool found = false;
        // Both lists must follow AuthorComparator. With nodes A, C, D and authors B, C, node A
        // sorts before B and is marked, B is inserted at position 1, C matches, and D is left over
        // for the loop after this one.
        while (i < existing.size()) {
            auto *node = static_cast<AuthorNode *>(existing[i]);
            if (node->author() == author) {
                if (!isAuthorNodeUpToDate(*node)) {
                    refillAuthorNode(*node);
                    if (node == anchor) {
                        anchorChanged = true;
                    }
                }
                ++i;
                ++position;
                found = true;
                break;
            }
            if (AuthorComparator()(node->author(), author)) {
                toDelete.insert(node);
                ++i;
                ++position;
                continue;
            }
            break;
        }
        if (!found) {
            auto *node = new AuthorNode(rootNode(), position, author);
            fillAuthorNode(*node, noBooks);
            ++position;
        }
    }
    for (; i < existing.size(); ++i) {
        toDelete.insert(existing[i]);
    }

    // Refilling replaced the anchor's children, and the first visible node may have been one of
    // them, so the view moves to the author node itself.
    if (anchorChanged) {
        setFirstVisibleNode(anchor);
    } else if (anchor != nullptr && toDelete.count(anchor) != 0) {
        KXBlockTreeNode *node = anchor;
        // Steps back to the nearest node that survives, or to the root. This has to happen before
        // the deletion, since it walks through marked nodes.
        while (node != &rootNode() && libraryByAuthorViewContains(toDelete, node)) {
            node = node->previous();
        }
        setFirstVisibleNode(node);
    }
    for (KXBlockTreeNode *node : existing) {
        if (toDelete.count(node) != 0) {
            delete node;
        }
    }
}

bool LibraryByAuthorView::isAuthorNodeUpToDate(const AuthorNode &node) {
    const std::vector<KXSharedPtr<BookRecord>> &books =
        BookLibrary::instance().booksByAuthor(node.author());
    const AuthorNode::ShownBooks &shown = node.shownBooks();
    if (shown.size() != books.size()) {
        return false;
    }
    for (std::size_t k = 0; k < books.size(); ++k) {
        // Records are compared by address and place, so a mere change of order also calls for a
        // refill.
        if (books[k].get() != shown[k].first ||
            books[k]->seriesTitle().empty() == shown[k].second) {
            return false;
        }
    }
    return true;
}

void LibraryByAuthorView::refillAuthorNode(AuthorNode &node) {
    // Collects the books under the author directly or in an open series. This must precede
    // clear(), which discards the nodes being read.
    BookSet visible;
    for (const KXBlockTreeNode *child : node.children()) {
        if (child->isInstanceOf(BookNode::TYPE_ID)) {
            visible.insert(static_cast<const BookNode *>(child)->book().get());
        } else if (child->isOpen()) {
            for (const KXBlockTreeNode *grandChild : child->children()) {
                visible.insert(static_cast<const BookNode *>(grandChild)->book().get());
            }
        }
    }
    node.clear();
    // fillAuthorNode() appends to this list, so old entries would otherwise stay in front.
    node.shownBooks().clear();
    fillAuthorNode(node, visible);
}

// Only neighbours share a series node. Series titles S, S, T and an empty one give a node for S
// with two books, then two plain books, because T has a single book.
void LibraryByAuthorView::fillAuthorNode(AuthorNode &node, const BookSet &visible) {
    const std::vector<KXSharedPtr<BookRecord>> books =
        BookLibrary::instance().booksByAuthor(node.author());
    SeriesNode *current = nullptr;
    for (std::size_t j = 0; j < books.size(); ++j) {
        const KXSharedPtr<BookRecord> &book = books[j];
        std::string series = book->seriesTitle();
        const bool joins =
            !series.empty() && current != nullptr && current->firstBook()->seriesTitle() == series;
        // A book that neither joins the current series nor is followed by one of the same series
        // is treated as having none.
        if (!joins && !series.empty() &&
            (j + 1 == books.size() || books[j + 1]->seriesTitle() != series)) {
            series.clear();
        }
        node.shownBooks().emplace_back(book.get(), !series.empty());
        if (series.empty()) {
            current = nullptr;
            new BookNode(node, book);
            continue;
        }
        if (!joins) {
            current = new SeriesNode(node);
        }
        new BookNode(*current, book);
        // A series reopens if one of its books was visible before; for a new author the set is
        // empty and its series are not opened here.
        if (visible.count(book.get()) != 0) {
            current->open(true);
        }
    }
}
