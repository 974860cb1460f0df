/*
 * Tests what tree nodes draw, how high they are, how they react to presses and how opening one
 * scrolls the view. Most tests use a node with a fixed title and countable actions, in a view
 * whose tree is built by hand; the last one uses the real author, series, book and tag nodes.
 * Painting goes to a context that records texts with their positions, so layout is checked as
 * plain numbers. A node joins the tree through its constructor, which takes the parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuthorNode.h"
#include "BookNode.h"
#include "FolivantNode.h"
#include "KXResource.h"
#include "LibraryByAuthorView.h"
#include "LibraryViewHooks.h"
#include "LibraryViewTestSupport.h"
#include "SeriesNode.h"
#include "TagNode.h"

namespace {

// A node with a fixed title and any actions a test gives it.
class FolivantNodeTestNode : public FolivantNode {
public:
    static const KXTypeId TYPE_ID;

    FolivantNodeTestNode(KXBlockTreeNode &parent, const std::string &title)
        : FolivantNode(parent), myTitle(title) {}

    const KXTypeId &typeId() const override { return TYPE_ID; }
    // Action labels are looked up here by key, so test actions use keys the series node has, such
    // as "edit".
    const KXResource &resource() const override {
        return KXResource::resource("libraryView")["seriesNode"];
    }
    KXSharedPtr<KXImage> extractCoverImage() const override { return KXSharedPtr<KXImage>(); }
    std::string title() const override { return myTitle; }

    struct Action {
        std::string key;
        bool auxiliary;
        bool visible;
    };
    // Read when initActions() runs, so a test has to fill this before it first paints the node.
    std::vector<Action> extraActions;
    int runs = 0;

protected:
    // The expand action is registered first, which lets tests reach it as actions().front().
    void initActions() override {
        registerExpandTreeAction();
        for (const Action &action : extraActions) {
            registerAction(KXSharedPtr<KXRunnableWithKey>(new Counted(*this, action)),
                           action.auxiliary);
        }
    }

private:
    // Refers to its node to count runs there, so it must not be run after the node is gone. The
    // action's description is a copy.
    class Counted : public KXRunnableWithKey {
    public:
        Counted(FolivantNodeTestNode &node, const Action &action)
            : myNode(node), myAction(action) {}
        void run() override { ++myNode.runs; }
        std::string key() const override { return myAction.key; }
        bool isVisible() const override { return myAction.visible; }

    private:
        FolivantNodeTestNode &myNode;
        Action myAction;
    };

    std::string myTitle;
};

const KXTypeId FolivantNodeTestNode::TYPE_ID(&FolivantNode::TYPE_ID);

class FolivantNodeTestView : public LibraryView {
public:
    using LibraryView::LibraryView;
    void rebuildTree() override {}
};

class FolivantNodeTest : public testing::Test {
protected:
    FolivantNodeTestNode *add(KXBlockTreeNode &parent, const std::string &title) {
        return new FolivantNodeTestNode(parent, title);
    }
    // Clears the record first and returns a copy, so a result holds one paint and stays valid
    // after the next.
    std::vector<LibraryViewTestContext::Drawn> paint(FolivantNode &node, int vOffset) {
        context.drawn.clear();
        node.paint(context, vOffset);
        return context.drawn;
    }

    LibraryViewTestLibrary library;
    // Declared before the view, which is built on it. The 400 is the page height that the
    // scrolling test counts on.
    LibraryViewTestContext context{400};
    FolivantNodeTestView view{context};
};

TEST_F(FolivantNodeTest, GeometryForAUnitOfEighteen) {
    EXPECT_EQ(18, FolivantNode::unitSize(context));
    const FolivantNode::Geometry top = FolivantNode::geometry(18, 1);
    EXPECT_EQ(18, top.coverLeft);
    EXPECT_EQ(9, top.coverTop);
    // The cover ends at 18 + 60 = 78, which leaves 12 pixels before the text at 90.
    EXPECT_EQ(60, top.coverWidth);
    EXPECT_EQ(81, top.coverHeight);
    EXPECT_EQ(90, top.textLeft);
    EXPECT_EQ(36, top.titleBaseline);
    EXPECT_EQ(58, top.summaryBaseline);
    EXPECT_EQ(81, top.mainBaseline);
    EXPECT_EQ(99, top.auxiliaryBaseline);
    // The cover takes 9 + 81 = 90 of these, so 9 remain below it as above it.
    EXPECT_EQ(99, top.height);
    // One unit of 18 more than the usual height, to make room for the row of auxiliary actions.
    EXPECT_EQ(117, top.tallHeight);
    // Each level deeper moves cover and text right by 3u.
    const FolivantNode::Geometry second = FolivantNode::geometry(18, 2);
    EXPECT_EQ(18 + 54, second.coverLeft);
    EXPECT_EQ(90 + 54, second.textLeft);
}

TEST_F(FolivantNodeTest, PaintLaysOutTitleSummaryAndTwoRowsOfActions) {
    FolivantNodeTestNode *node = add(view.rootNode(), "Shelf");
    // The order is mixed on purpose for the layout: the last action belongs to the main row
    // although two auxiliary ones come before it.
    node->extraActions = {{"edit", false, true},
                          {"clone", true, false},
                          {"delete", true, true},
                          {"expandTree", false, true}};
    for (const char *title : {"Alpha", "Beta", "Gamma"}) {
        add(*node, title);
    }
    const auto drawn = paint(*node, 10);
    // Title, summary and four labels: expand, edit, delete and the fourth action. The hidden clone
    // draws nothing. Labels come in the order of registration, so drawn[4] is in the lower row and
    // drawn[5] back in the main one.
    ASSERT_EQ(6u, drawn.size());
    EXPECT_EQ("Shelf", drawn[0].text);
    EXPECT_EQ(90, drawn[0].x);
    // The offset of 10 is added to each baseline: 10 + 36 = 46 here, then 68 for the summary, 91
    // for the main row and 109 for the auxiliary row.
    EXPECT_EQ(46, drawn[0].y);
    EXPECT_EQ("Alpha, Beta, Gamma", drawn[1].text);
    EXPECT_EQ(68, drawn[1].y);
    // Main row: expand, then edit, then the fourth; widths 10 a byte plus
    // four spaces of 5 between them.
    const std::string expand =
        KXResource::resource("libraryView")["seriesNode"]["expandTree"].value();
    const std::string edit = KXResource::resource("libraryView")["seriesNode"]["edit"].value();
    EXPECT_EQ(expand, drawn[2].text);
    EXPECT_EQ(90, drawn[2].x);
    EXPECT_EQ(91, drawn[2].y);
    EXPECT_EQ(90 + 10 * static_cast<int>(expand.size()) + 20, drawn[3].x);
    EXPECT_EQ(91, drawn[3].y);
    // The hidden auxiliary action takes no room: the visible one starts at
    // the text's left edge, one row lower.
    EXPECT_EQ(90, drawn[4].x);
    EXPECT_EQ(109, drawn[4].y);
    // Two labels and two gaps of 20 come before the fourth action; delete takes no room in this
    // row.
    EXPECT_EQ(90 + 10 * static_cast<int>(expand.size() + edit.size()) + 40, drawn[5].x);
    // The visible auxiliary action makes the node tall. The height does not include the paint
    // offset.
    EXPECT_EQ(117, node->height(context));

    // Presses land in the node's own coordinates; the edit label runs its
    // action, a press above the labels runs nothing.
    node->onPointerPress(static_cast<std::uint32_t>(drawn[3].x + 1), 80);
    EXPECT_EQ(1, node->runs);
    // Same column, but at the height of the title and summary.
    node->onPointerPress(static_cast<std::uint32_t>(drawn[3].x + 1), 40);
    EXPECT_EQ(1, node->runs);
}

TEST_F(FolivantNodeTest, SummaryAndHeightCases) {
    struct Case {
        std::vector<std::string> children;
        std::string summary;
    };
    const Case cases[] = {
        {{}, ""},
        {{"One"}, "One"},
        {{"One", "Two", "Three"}, "One, Two, Three"},
        {{"One", "Two", "Three", "Four"}, "One, Two, Three, ..."},
    };
    for (const Case &c : cases) {
        FolivantNodeTestNode *node = add(view.rootNode(), "Series");
        for (const std::string &child : c.children) {
            add(*node, child);
        }
        // Up to three child titles are listed; a fourth is replaced by dots, however it is called.
        EXPECT_EQ(c.summary, node->summary());
        const auto drawn = paint(*node, 0);
        // No summary line for an empty summary.
        EXPECT_EQ(c.summary.empty() ? 2u : 3u, drawn.size());
        EXPECT_EQ(99, node->height(context));
        delete node;
    }
    // An auxiliary action that is not visible keeps the short height.
    FolivantNodeTestNode *node = add(view.rootNode(), "Series");
    node->extraActions = {{"edit", true, false}};
    // Painted before the height is asked for, as in the cases above, with the extra action already
    // in place.
    paint(*node, 0);
    EXPECT_EQ(99, node->height(context));
}

TEST_F(FolivantNodeTest, ExpandScrollsUntilTheChildrenShowButKeepsTheNode) {
    // A 400-pixel page holds four nodes of 99.
    std::vector<FolivantNodeTestNode *> top;
    // Six nodes need 594 pixels, so the last two start below the page and there is room to scroll.
    for (int i = 0; i < 6; ++i) {
        top.push_back(add(view.rootNode(), "Author " + std::to_string(i)));
    }
    add(*top[3], "Book 1");
    add(*top[3], "Book 2");
    for (int i = 0; i < 5; ++i) {
        add(*top[5], "Book " + std::to_string(i));
    }
    auto &expand = *top[3];
    paint(expand, 0);
    const auto label = [&](FolivantNodeTestNode &node) {
        // Read afresh at each call, because the key changes with the state of the node.
        return node.actions().front().action->key();
    };
    EXPECT_EQ("expandTree", label(expand));
    // Node 3 is the last of the four on the page, so its children would open out of sight.
    expand.actions().front().action->run();
    EXPECT_TRUE(expand.isOpen());
    EXPECT_EQ("collapseTree", label(expand));
    // Two children below node 3: scrolled by two nodes.
    EXPECT_EQ(top[2], view.firstVisibleNode());
    // Nodes 2 and 3 and the two books now fill the page: 4 * 99 = 396 of 400.
    EXPECT_EQ(KXBlockTreeView::VISIBLE, view.visibilityMode(expand.children().back()));

    // Collapsing never scrolls.
    expand.expandOrCollapseSubtree();
    EXPECT_FALSE(expand.isOpen());
    EXPECT_EQ(top[2], view.firstVisibleNode());

    // Five children do not fit under node 5: it stops at the top.
    view.setFirstVisibleNode(top[2]);
    top[5]->expandOrCollapseSubtree();
    // Node 5 and its five books need 6 * 99 = 594 pixels. Scrolling on to the last book would push
    // node 5 itself off the page.
    EXPECT_EQ(top[5], view.firstVisibleNode());

    // A node off the page only opens.
    view.setFirstVisibleNode(top[5]);
    top[3]->expandOrCollapseSubtree();
    EXPECT_TRUE(top[3]->isOpen());
    EXPECT_EQ(top[5], view.firstVisibleNode());

    // A node without children stays closed.
    top[0]->expandOrCollapseSubtree();
    EXPECT_FALSE(top[0]->isOpen());
}

TEST_F(FolivantNodeTest, KindsAndDefaultCovers) {
    library.describe({{"Alpha", {"Ann Author"}, "X", 1, {}}, {"Beta", {}, "X", 2, {}}});
    auto *author =
        new AuthorNode(view.rootNode(), SIZE_MAX, AuthorRecord::getAuthor("Ann Author", ""));
    // Gets no title of its own: the X expected below comes from the books under it.
    auto *series = new SeriesNode(*author);
    new BookNode(*series, library.find("Beta"));
    // Put at position 0, in front of Beta, which was added earlier. Summary and first book follow
    // the order in the tree and not that of creation.
    new BookNode(*series, 0, library.find("Alpha"));
    // A null tag gives the node for books without tags, whose title comes from the resources.
    auto *tag = new TagNode(view.rootNode(), KXSharedPtr<TagRecord>());

    EXPECT_EQ("X", series->title());
    EXPECT_EQ("Alpha, Beta", series->summary());
    EXPECT_EQ(library.find("Alpha"), series->firstBook());
    EXPECT_TRUE(series->isInstanceOf(FolivantNode::TYPE_ID));
    // With true as second argument just the node's own type counts, not the types it derives from.
    EXPECT_FALSE(series->isInstanceOf(FolivantNode::TYPE_ID, true));
    EXPECT_TRUE(series->isInstanceOf(SeriesNode::TYPE_ID, true));
    EXPECT_FALSE(series->isInstanceOf(TagNode::TYPE_ID));

    // Default pictures are one object a name for the whole run; a series
    // shows its first book's picture.
    EXPECT_EQ(author->coverImage(), FolivantNode::defaultCoverImage("booktree-author.png"));
    EXPECT_EQ(tag->coverImage(), FolivantNode::defaultCoverImage("booktree-tag.png"));
    EXPECT_FALSE(series->coverImage().isNull());
    EXPECT_EQ(series->coverImage(),
              static_cast<FolivantNode *>(series->children().front())->coverImage());
    EXPECT_EQ(KXResource::resource("libraryView")["tagNode"]["noTags"].value(), tag->title());
    EXPECT_EQ("Ann Author", author->title());

    // The book being read is highlighted.
    auto *alpha = static_cast<BookNode *>(series->children().front());
    EXPECT_FALSE(alpha->isHighlighted());
    // Static so that the hook's lambda can use it without a capture.
    static std::string current;
    current = alpha->book()->filePath();
    LibraryViewHooks::instance().currentBookPath = [] { return current; };
    EXPECT_TRUE(alpha->isHighlighted());
    // Unset by hand, since this fixture has no TearDown that resets the hooks.
    LibraryViewHooks::instance().currentBookPath = nullptr;
}

} // namespace
