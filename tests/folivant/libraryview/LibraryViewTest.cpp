#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuthorNode.h"
#include "BookNode.h"
#include "KXResource.h"
#include "LibraryByAuthorView.h"
#include "LibraryByTagView.h"
#include "LibraryViewTestSupport.h"
#include "SeriesNode.h"
#include "TagNode.h"

namespace {

// The tree below a node as text: one line a node, indented by depth, with
// a kind letter (A author, S series, B book, T tag) and "+" when open.
std::string libraryViewTestShape(const KXBlockTreeNode &node) {
    std::string result;
    for (const KXBlockTreeNode *child : node.children()) {
        const auto *library = static_cast<const FolivantNode *>(child);
        const char kind = child->isInstanceOf(AuthorNode::TYPE_ID)   ? 'A'
                          : child->isInstanceOf(SeriesNode::TYPE_ID) ? 'S'
                          : child->isInstanceOf(BookNode::TYPE_ID)   ? 'B'
                                                                     : 'T';
        result += std::string(2 * static_cast<std::size_t>(child->depth() - 1), ' ') + kind + " " +
                  library->title() + (child->isOpen() ? " +" : "") + "\n";
        result += libraryViewTestShape(*child);
    }
    return result;
}

const KXBlockTreeNode *libraryViewTestFind(const KXBlockTreeNode &node, const std::string &title,
                                           char kind = 0) {
    for (const KXBlockTreeNode *child : node.children()) {
        const bool book = child->isInstanceOf(BookNode::TYPE_ID);
        if (static_cast<const FolivantNode *>(child)->title() == title &&
            (kind == 0 || (kind == 'B') == book)) {
            return child;
        }
        if (const KXBlockTreeNode *found = libraryViewTestFind(*child, title, kind)) {
            return found;
        }
    }
    return nullptr;
}

class LibraryViewTest : public testing::Test {
protected:
    std::string unknownAuthor() const {
        return KXResource::resource("libraryView")["authorNode"]["unknownAuthor"].value();
    }
    std::string noTags() const {
        return KXResource::resource("libraryView")["tagNode"]["noTags"].value();
    }
    KXBlockTreeNode *node(KXBlockTreeView &view, const std::string &title, char kind = 0) {
        return const_cast<KXBlockTreeNode *>(libraryViewTestFind(view.rootNode(), title, kind));
    }

    LibraryViewTestLibrary library;
    // Four nodes of 99 pixels a page.
    LibraryViewTestContext context{400};
    LibraryByAuthorView byAuthor{context};
    LibraryByTagView byTag{context};
};

TEST_F(LibraryViewTest, AuthorsGroupRunsOfASeries) {
    library.describe({
        {"Alpha", {"Ann Abel"}, "X", 1, {}},
        {"Beta", {"Ann Abel"}, "X", 2, {}},
        {"Gamma", {"Ann Abel"}, "", 0, {}},
        {"Delta", {"Bob Brown"}, "Lone", 1, {}},
        {"Omega", {}, "", 0, {}},
    });
    byAuthor.paint();
    // Books without series sort first; a lone series book stands alone; the
    // books without authors come under the empty author, first.
    EXPECT_EQ("A " + unknownAuthor() +
                  "\n"
                  "  B Omega\n"
                  "A Ann Abel\n"
                  "  B Gamma\n"
                  "  S X\n"
                  "    B Alpha\n"
                  "    B Beta\n"
                  "A Bob Brown\n"
                  "  B Delta\n",
              libraryViewTestShape(byAuthor.rootNode()));

    // A book of the author shown directly under it joins a new series with
    // Gamma: the series holding a book that was visible opens.
    KXBlockTreeNode *ann = node(byAuthor, "Ann Abel");
    ann->open(true);
    const KXBlockTreeNode *bobBefore = node(byAuthor, "Bob Brown");
    library.describe({{"Gamma", {"Ann Abel"}, "Y", 1, {}}, {"Zeta", {"Ann Abel"}, "Y", 2, {}}});
    byAuthor.paint();
    EXPECT_EQ("A " + unknownAuthor() +
                  "\n"
                  "  B Omega\n"
                  "A Ann Abel +\n"
                  "  S X\n"
                  "    B Alpha\n"
                  "    B Beta\n"
                  "  S Y +\n"
                  "    B Gamma\n"
                  "    B Zeta\n"
                  "A Bob Brown\n"
                  "  B Delta\n",
              libraryViewTestShape(byAuthor.rootNode()));
    // Author nodes survive, one painted revision rebuilds once.
    EXPECT_EQ(ann, node(byAuthor, "Ann Abel"));
    EXPECT_EQ(bobBefore, node(byAuthor, "Bob Brown"));

    // Refilled once, Ann's series stay as they are through a change
    // elsewhere: the page keeps its top node inside them (a refill would
    // move it to the author).
    byAuthor.setFirstVisibleNode(ann->children()[1]);
    library.describe({{"Eta", {"Cy Cole"}, "", 0, {}}});
    byAuthor.paint();
    EXPECT_EQ(ann->children()[1], byAuthor.firstVisibleNode());
}

TEST_F(LibraryViewTest, RebuildKeepsOpenNodesAndTheTopNode) {
    library.describe({
        {"A1", {"Ann Abel"}, "", 0, {}},
        {"A2", {"Ann Abel"}, "", 0, {}},
        {"C1", {"Cid Carr"}, "", 0, {}},
        {"C2", {"Cid Carr"}, "", 0, {}},
        {"C3", {"Cid Carr"}, "", 0, {}},
        {"E1", {"Eve Eden"}, "", 0, {}},
    });
    byAuthor.paint();
    KXBlockTreeNode *ann = node(byAuthor, "Ann Abel");
    KXBlockTreeNode *cid = node(byAuthor, "Cid Carr");
    ann->open(true);
    cid->open(true);
    byAuthor.setFirstVisibleNode(cid->children()[1]);

    // A new author between the two: a closed node between them; the page
    // keeps its top node.
    library.describe({{"B1", {"Bea Bell"}, "", 0, {}}});
    byAuthor.paint();
    const auto &authors = byAuthor.rootNode().children();
    ASSERT_EQ(4u, authors.size());
    EXPECT_EQ(ann, authors[0]);
    EXPECT_EQ("Bea Bell", static_cast<FolivantNode *>(authors[1])->title());
    EXPECT_FALSE(authors[1]->isOpen());
    EXPECT_EQ(cid, authors[2]);
    EXPECT_TRUE(ann->isOpen());
    EXPECT_TRUE(cid->isOpen());
    EXPECT_EQ(cid->children()[1], byAuthor.firstVisibleNode());

    // The top node's author refilled: the page starts at the author.
    library.describe({{"C2", {"Cid Carr"}, "Saga", 1, {}}});
    byAuthor.paint();
    EXPECT_EQ(cid, byAuthor.firstVisibleNode());

    // The top node's author gone: the page starts at the nearest node before
    // it that survives, here the last book of the open author above.
    byAuthor.setFirstVisibleNode(cid->children()[0]);
    for (const char *title : {"C1", "C2", "C3"}) {
        library.remove(title);
    }
    byAuthor.paint();
    EXPECT_EQ(nullptr, node(byAuthor, "Cid Carr"));
    EXPECT_EQ(node(byAuthor, "Bea Bell"), byAuthor.firstVisibleNode());
}

TEST_F(LibraryViewTest, TagsStandInTagOrderWithTheirBooksFirst) {
    library.describe({
        {"One", {}, "", 0, {"beta"}},
        {"Two", {}, "", 0, {"Alpha", "Fiction/Classics"}},
        {"Three", {}, "", 0, {"Gamma", "Fiction"}},
        {"Four", {}, "", 0, {}},
    });
    byTag.paint();
    EXPECT_EQ("T " + noTags() +
                  "\n"
                  "  B Four\n"
                  "T Alpha\n"
                  "  B Two\n"
                  "T Fiction\n"
                  "  B Three\n"
                  "  T Classics\n"
                  "    B Two\n"
                  "T Gamma\n"
                  "  B Three\n"
                  "T beta\n"
                  "  B One\n",
              libraryViewTestShape(byTag.rootNode()));
    EXPECT_EQ("Fiction/Classics",
              static_cast<TagNode *>(node(byTag, "Classics", 'T'))->tag()->fullName());

    // Every tag has expand, edit, clone and delete; the node without a tag
    // only expand.
    const struct {
        std::string title;
        std::vector<std::string> keys;
    } actionCases[] = {
        {"Alpha", {"expandTree", "edit", "clone", "delete"}},
        {noTags(), {"expandTree"}},
    };
    for (const auto &c : actionCases) {
        auto *tag = static_cast<TagNode *>(node(byTag, c.title, 'T'));
        tag->paint(context, 0);
        std::vector<std::string> keys;
        for (const auto &entry : tag->actions()) {
            keys.push_back(entry.action->key());
            EXPECT_FALSE(entry.auxiliary);
        }
        EXPECT_EQ(c.keys, keys) << c.title;
    }
}

TEST_F(LibraryViewTest, TagInsertionIndexAmongBooksAndSubTags) {
    library.describe({{"One", {}, "", 0, {"p/a", "p/b", "p/c"}}});
    const KXSharedPtr<TagRecord> p = TagRecord::getTagByFullName("p");
    const KXSharedPtr<TagRecord> a = TagRecord::getTagByFullName("p/a");
    const KXSharedPtr<TagRecord> b = TagRecord::getTagByFullName("p/b");
    const KXSharedPtr<TagRecord> c = TagRecord::getTagByFullName("p/c");
    auto *parent = new TagNode(byTag.rootNode(), p);
    new BookNode(*parent, library.find("One"));
    EXPECT_EQ(1u, TagNode::insertionIndex(*parent, b)); // after book nodes only
    new TagNode(*parent, a);
    new TagNode(*parent, c);
    EXPECT_EQ(2u, TagNode::insertionIndex(*parent, b));
    EXPECT_EQ(2u, TagNode::insertionIndex(*parent, c)); // in front of the same tag
    EXPECT_EQ(1u, TagNode::insertionIndex(*parent, KXSharedPtr<TagRecord>()));

    // Created in any order, siblings end in tag order; the empty tag first.
    library.describe({{"Two", {}, "", 0, {"beta", "Gamma", "Alpha"}}});
    LibraryByTagView fresh(context);
    for (const char *name : {"beta", "Gamma", "Alpha"}) {
        new TagNode(fresh.rootNode(), TagRecord::getTagByFullName(name));
    }
    new TagNode(fresh.rootNode(), KXSharedPtr<TagRecord>());
    EXPECT_EQ("T " + noTags() + "\nT Alpha\nT Gamma\nT beta\n",
              libraryViewTestShape(fresh.rootNode()));
}

TEST_F(LibraryViewTest, TagRebuildKeepsTheMatchingBooksAndDropsGoneTags) {
    library.describe({
        {"Alpha", {}, "", 0, {"T", "T/sub"}},
        {"Beta", {}, "", 0, {"T"}},
        {"Gamma", {}, "", 0, {"T", "Old/Older"}},
    });
    byTag.paint();
    KXBlockTreeNode *tag = node(byTag, "T", 'T');
    const KXBlockTreeNode *alpha = tag->children()[0];
    const KXBlockTreeNode *sub = tag->children()[3];

    library.describe({{"Beta", {}, "", 0, {}}, {"Gamma", {}, "", 0, {"T"}}});
    byTag.setFirstVisibleNode(node(byTag, "Older", 'T'));
    byTag.paint();
    ASSERT_EQ(3u, tag->children().size());
    EXPECT_EQ(alpha, tag->children()[0]);
    EXPECT_EQ("Gamma", static_cast<FolivantNode *>(tag->children()[1])->title());
    EXPECT_EQ(sub, tag->children()[2]);
    // The removed tag took its sub-tag along; the page starts at the root.
    EXPECT_EQ(nullptr, node(byTag, "Old", 'T'));
    EXPECT_EQ(&byTag.rootNode(), byTag.firstVisibleNode());
}

TEST_F(LibraryViewTest, ShowBookNodeOpensTheWayAndScrolls) {
    std::vector<LibraryViewTestLibrary::Book> books;
    for (const char *author : {"Ann Abel", "Bob Brown", "Cid Carr", "Dan Dale"}) {
        books.push_back({std::string(author).substr(0, 3) + " plain", {author}, "", 0, {}});
    }
    books.push_back({"Deep1", {"Eve Eden"}, "Saga", 1, {}});
    books.push_back({"Deep2", {"Eve Eden", "Ann Abel"}, "Saga", 2, {}});
    library.describe(books);

    // Two nodes for Deep2: under Ann directly, under Eve in a series. The
    // breadth-first search finds Ann's first.
    byAuthor.showBookNode(library.find("Deep2"));
    KXBlockTreeNode *ann = node(byAuthor, "Ann Abel");
    EXPECT_TRUE(ann->isOpen());
    EXPECT_EQ(KXBlockTreeView::VISIBLE,
              byAuthor.visibilityMode(static_cast<const KXBlockTreeNode *>(ann->children()[1])));
    EXPECT_FALSE(node(byAuthor, "Eve Eden")->isOpen());

    // Deep1 only sits in Eve's closed series: both open, the node before it
    // at the top.
    byAuthor.showBookNode(library.find("Deep1"));
    KXBlockTreeNode *eve = node(byAuthor, "Eve Eden");
    KXBlockTreeNode *saga = eve->children()[0];
    EXPECT_TRUE(eve->isOpen());
    EXPECT_TRUE(saga->isOpen());
    EXPECT_EQ(saga, byAuthor.firstVisibleNode());

    // A book outside the library changes nothing.
    const KXBlockTreeNode *top = byAuthor.firstVisibleNode();
    const std::string shape = libraryViewTestShape(byAuthor.rootNode());
    byAuthor.showBookNode(BookRecord::createForFile(library.folder() + "/elsewhere.txt"));
    EXPECT_EQ(top, byAuthor.firstVisibleNode());
    EXPECT_EQ(shape, libraryViewTestShape(byAuthor.rootNode()));
}

} // namespace
