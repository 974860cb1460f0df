#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../application/ApplicationTestSupport.h"
#include "KXBlockTreeView.h"
#include "KXRunnable.h"

namespace {

using PaintLog = std::vector<std::pair<std::string, int>>;

// A node of a fixed height that records where it was painted.
class TestNode : public KXBlockTreeNode {
public:
    static const KXTypeId TYPE_ID;

    TestNode(KXBlockTreeNode &parent, const std::string &name, int height, PaintLog &log,
             std::size_t index = SIZE_MAX)
        : KXBlockTreeNode(parent, index), myName(name), myHeight(height), myLog(log) {}

    const KXTypeId &typeId() const override { return TYPE_ID; }
    void paint(KXPaintContext &, int vOffset) override { myLog.emplace_back(myName, vOffset); }
    int height(KXPaintContext &) const override { return myHeight; }
    const std::string &name() const { return myName; }

private:
    const std::string myName;
    const int myHeight;
    PaintLog &myLog;
};

const KXTypeId TestNode::TYPE_ID(&KXBlockTreeNode::TYPE_ID);

class TestTreeView : public KXBlockTreeView {
public:
    using KXBlockTreeView::KXBlockTreeView;
    const std::string &caption() const override { return myCaption; }
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }

private:
    const std::string myCaption = "tree";
};

// Counts its runs; may delete a node when it runs.
class CountingRunnable : public KXRunnable {
public:
    explicit CountingRunnable(KXBlockTreeNode *victim = nullptr) : myVictim(victim) {}
    void run() override {
        ++runs;
        delete myVictim;
        myVictim = nullptr;
    }
    int runs = 0;

private:
    KXBlockTreeNode *myVictim;
};

// A 100-pixel window over a tree view, inside an application whose view
// widget counts the refreshes.
class KXBlockTreeViewTest : public testing::Test {
protected:
    void SetUp() override {
        myApplication = new KXApplication("TestApp");
        myWidget = new RecordingViewWidget();
        myApplication->setViewWidget(KXSharedPtr<KXViewWidget>(myWidget));
    }

    TestNode *add(KXBlockTreeNode &parent, const std::string &name, int height) {
        return new TestNode(parent, name, height, myLog);
    }
    // Names of the nodes painted by one paint, with their offsets.
    PaintLog paint() {
        myLog.clear();
        myView.paint();
        return myLog;
    }
    const KXView::ScrollBarInfo &scrollbar() const {
        return myView.scrollbarInfo(KXView::VERTICAL);
    }
    std::string firstVisible() const {
        const auto *node = dynamic_cast<const TestNode *>(myView.firstVisibleNode());
        return node != nullptr ? node->name() : "root";
    }

    EngineTestEnvironment myEnvironment;
    KXApplication *myApplication = nullptr;
    RecordingViewWidget *myWidget = nullptr;
    TestPaintContext myContext;
    TestTreeView myView{myContext};
    PaintLog myLog;
};

TEST_F(KXBlockTreeViewTest, OnlyTheRootPaintsTheBackgroundAndNoScrollbar) {
    EXPECT_TRUE(paint().empty());
    EXPECT_EQ(myContext.clearCount(), 1);
    EXPECT_FALSE(scrollbar().enabled);
    EXPECT_TRUE(myView.isInstanceOf(KXBlockTreeView::TYPE_ID));
    EXPECT_TRUE(myView.rootNode().isInstanceOf(KXBlockTreeNode::TYPE_ID));
    EXPECT_TRUE(myView.rootNode().isOpen());
}

TEST_F(KXBlockTreeViewTest, PaintsNodesWhoseTopIsInTheWindowAndSizesTheScrollbar) {
    for (const char *name : {"a", "b", "c", "d"}) {
        add(myView.rootNode(), name, 50);
    }
    // "c" starts exactly on the bottom line and is painted; "d" is not.
    EXPECT_EQ(paint(), (PaintLog{{"a", 0}, {"b", 50}, {"c", 100}}));
    EXPECT_TRUE(scrollbar().enabled);
    EXPECT_EQ(scrollbar().full, 200);
    EXPECT_EQ(scrollbar().from, 0);
    EXPECT_EQ(scrollbar().to, 100);

    // Scrolled by a scroll-bar position into "b".
    myView.onScrollbarMoved(KXView::VERTICAL, 200, 70, 170);
    EXPECT_EQ(firstVisible(), "b");
    EXPECT_EQ(paint(), (PaintLog{{"b", -20}, {"c", 30}, {"d", 80}}));
    EXPECT_EQ(scrollbar().full, 200);
    EXPECT_EQ(scrollbar().from, 70);
    EXPECT_EQ(scrollbar().to, 170);
    EXPECT_EQ(myView.visibilityMode(myView.firstVisibleNode()), KXBlockTreeView::TOP_HIDDEN);

    // A position past the end is held to the last full window.
    myView.onScrollbarMoved(KXView::VERTICAL, 200, 180, 280);
    EXPECT_EQ(firstVisible(), "c");
    EXPECT_EQ(paint(), (PaintLog{{"c", 0}, {"d", 50}}));
    EXPECT_EQ(scrollbar().from, 100);
    // The horizontal direction is not handled.
    myView.onScrollbarMoved(KXView::HORIZONTAL, 200, 0, 100);
    EXPECT_EQ(firstVisible(), "c");
}

TEST_F(KXBlockTreeViewTest, ContentShorterThanTheWindowShowsTheTreeFromTheTop) {
    TestNode *a = add(myView.rootNode(), "a", 60);
    add(*a, "a1", 60);
    add(myView.rootNode(), "b", 30);
    a->open(true);
    paint();
    myView.scroll(KXBlockTreeView::NODE, false);
    EXPECT_EQ(firstVisible(), "a1");
    EXPECT_EQ(paint(), (PaintLog{{"a1", 0}, {"b", 60}}));

    // Closing "a" hides the first visible node: the next paint starts over.
    a->open(false);
    EXPECT_EQ(paint(), (PaintLog{{"a", 0}, {"b", 60}}));
    EXPECT_EQ(firstVisible(), "root");
    EXPECT_FALSE(scrollbar().enabled);

    // Scrolled to "b", the rest fits in the window: that paint is dropped
    // and the tree painted again from the top.
    myView.setFirstVisibleNode(a->next());
    EXPECT_EQ(firstVisible(), "b");
    const int clears = myContext.clearCount();
    EXPECT_EQ(paint(), (PaintLog{{"b", 0}, {"a", 0}, {"b", 60}}));
    EXPECT_EQ(myContext.clearCount(), clears + 2);
    EXPECT_EQ(firstVisible(), "root");
}

TEST_F(KXBlockTreeViewTest, StepsAndPagesMoveByNodes) {
    for (const char *name : {"a", "b", "c", "d", "e"}) {
        add(myView.rootNode(), name, 40);
    }
    add(myView.rootNode(), "empty", 0);
    add(myView.rootNode(), "f", 40);
    paint();
    // The root has no height, so the first step passes it and "a".
    myView.onScrollbarStep(KXView::VERTICAL, 1);
    EXPECT_EQ(firstVisible(), "b");
    EXPECT_EQ(myWidget->repaints, 1);
    myView.onScrollbarStep(KXView::VERTICAL, 2);
    EXPECT_EQ(firstVisible(), "d");
    myView.onScrollbarStep(KXView::VERTICAL, -1);
    EXPECT_EQ(firstVisible(), "c");

    // Forward page from "c" (top 0): c, d fit, e crosses the bottom edge.
    paint();
    myView.scroll(KXBlockTreeView::PAGE, false);
    EXPECT_EQ(firstVisible(), "e");
    // Backward page from "e": the nodes that fit wholly above come in
    // (c and d, 80 pixels), not "b", which would cross the top.
    myView.scroll(KXBlockTreeView::PAGE, true);
    EXPECT_EQ(firstVisible(), "c");

    // A backward step with a hidden part only uncovers the node.
    myView.onScrollbarMoved(KXView::VERTICAL, 240, 90, 190);
    EXPECT_EQ(firstVisible(), "c");
    myView.onScrollbarStep(KXView::VERTICAL, -1);
    EXPECT_EQ(firstVisible(), "c");
    EXPECT_EQ(paint().front(), (std::pair<std::string, int>("c", 0)));

    // Other modes and directions do nothing.
    const int repaints = myWidget->repaints;
    myView.scroll(0, false);
    myView.onScrollbarStep(KXView::HORIZONTAL, 1);
    myView.onScrollbarPageStep(KXView::HORIZONTAL, 1);
    EXPECT_EQ(myWidget->repaints, repaints);
    EXPECT_EQ(firstVisible(), "c");

    // Stepping back past the top stops at the root.
    myView.onScrollbarStep(KXView::VERTICAL, -10);
    EXPECT_EQ(firstVisible(), "root");
}

TEST_F(KXBlockTreeViewTest, NothingBelowTheWindowStopsForwardMoves) {
    add(myView.rootNode(), "a", 40);
    add(myView.rootNode(), "b", 40);
    paint();
    myView.onScrollbarStep(KXView::VERTICAL, 1);
    myView.onScrollbarPageStep(KXView::VERTICAL, 1);
    EXPECT_EQ(firstVisible(), "root");
    EXPECT_EQ(myWidget->repaints, 0);

    // A window that shrank: the last paint found more below.
    myContext.setHeight(50);
    paint();
    myView.scroll(KXBlockTreeView::NODE, false);
    EXPECT_EQ(firstVisible(), "b");
    EXPECT_EQ(myWidget->repaints, 1);
}

TEST_F(KXBlockTreeViewTest, EnsureVisibleOpensAncestorsAndKeepsOneNodeAbove) {
    TestNode *a = add(myView.rootNode(), "a", 40);
    TestNode *a1 = add(*a, "a1", 40);
    TestNode *a11 = add(*a1, "a11", 40);
    for (const char *name : {"b", "c", "d"}) {
        add(myView.rootNode(), name, 40);
    }
    EXPECT_EQ(myView.visibilityMode(a11), KXBlockTreeView::INVISIBLE);
    myView.ensureVisible(a11);
    EXPECT_TRUE(a->isOpen());
    EXPECT_TRUE(a1->isOpen());
    EXPECT_EQ(firstVisible(), "a1");
    EXPECT_EQ(myView.visibilityMode(a11), KXBlockTreeView::VISIBLE);
    EXPECT_EQ(paint().front(), (std::pair<std::string, int>("a1", 0)));

    // From "a11": "c" at 80 is cut by the bottom, "d" at 120 is out.
    myView.setFirstVisibleNode(a11);
    KXBlockTreeNode *c = a11->next()->next();
    KXBlockTreeNode *d = c->next();
    EXPECT_EQ(myView.visibilityMode(c), KXBlockTreeView::BOTTOM_CUT);
    EXPECT_EQ(myView.visibilityMode(d), KXBlockTreeView::INVISIBLE);
    myView.ensureVisible(c);
    EXPECT_EQ(firstVisible(), "b");
    EXPECT_EQ(myView.visibilityMode(c), KXBlockTreeView::VISIBLE);
    myView.ensureVisible(d);
    EXPECT_EQ(firstVisible(), "c");
    EXPECT_EQ(myView.visibilityMode(d), KXBlockTreeView::VISIBLE);
    // A node that is already whole in the window changes nothing.
    myView.ensureVisible(c);
    EXPECT_EQ(firstVisible(), "c");
}

TEST_F(KXBlockTreeViewTest, PressRunsTheFirstHyperlinkUnderThePoint) {
    TestNode *a = add(myView.rootNode(), "a", 50);
    TestNode *b = add(myView.rootNode(), "b", 50);
    KXSharedPtr<KXRunnable> wide(new CountingRunnable());
    KXSharedPtr<KXRunnable> narrow(new CountingRunnable());
    KXSharedPtr<KXRunnable> replaced(new CountingRunnable());
    // Corners in any order.
    b->addHyperlink(10, 20, 5, 3, replaced);
    b->addHyperlink(5, 3, 10, 20, narrow);
    b->addHyperlink(0, 0, 100, 40, wide);
    EXPECT_TRUE(b->isOverHyperlink(5, 3));
    EXPECT_TRUE(b->isOverHyperlink(10, 20));
    EXPECT_FALSE(b->isOverHyperlink(101, 3));
    EXPECT_FALSE(a->isOverHyperlink(5, 3));

    // (7, 60) is node "b" at (7, 10): inside both rectangles; the one with
    // the smaller left edge comes first.
    paint();
    EXPECT_TRUE(myView.onPointerPress(7, 60));
    EXPECT_EQ(static_cast<CountingRunnable &>(*wide).runs, 1);
    EXPECT_EQ(static_cast<CountingRunnable &>(*narrow).runs, 0);
    EXPECT_EQ(static_cast<CountingRunnable &>(*replaced).runs, 0);
    b->removeAllHyperlinks();
    b->addHyperlink(5, 3, 10, 20, narrow);
    EXPECT_TRUE(myView.onPointerPress(7, 60));
    EXPECT_EQ(static_cast<CountingRunnable &>(*narrow).runs, 1);

    // An empty runnable, a point outside every rectangle, a point below the
    // nodes: nothing runs, and nothing breaks.
    b->addHyperlink(50, 0, 60, 10, KXSharedPtr<KXRunnable>());
    EXPECT_TRUE(myView.onPointerPress(55, 55));
    EXPECT_TRUE(myView.onPointerPress(500, 99));
    EXPECT_TRUE(myView.onPointerPress(7, 500));
    EXPECT_EQ(static_cast<CountingRunnable &>(*narrow).runs, 1);
    int y = 75;
    EXPECT_EQ(myView.findNode(y), b);
    EXPECT_EQ(y, 25);
    y = 100;
    EXPECT_EQ(myView.findNode(y), nullptr);
}

TEST_F(KXBlockTreeViewTest, AHyperlinkMayRemoveItsOwnNode) {
    TestNode *a = add(myView.rootNode(), "a", 50);
    add(myView.rootNode(), "b", 50);
    a->addHyperlink(0, 0, 100, 49, KXSharedPtr<KXRunnable>(new CountingRunnable(a)));
    paint();
    EXPECT_TRUE(myView.onPointerPress(10, 10));
    ASSERT_EQ(myView.rootNode().children().size(), 1u);
    EXPECT_EQ(paint(), (PaintLog{{"b", 0}}));
}

TEST_F(KXBlockTreeViewTest, ChildrenKeepTheirIndicesInOrder) {
    TestNode *first = add(myView.rootNode(), "x", 10);
    TestNode *second = add(myView.rootNode(), "y", 10);
    TestNode *third = add(myView.rootNode(), "z", 10);
    auto *inserted = new TestNode(myView.rootNode(), "w", 10, myLog, 0);
    EXPECT_EQ(inserted->childIndex(), 0u);
    EXPECT_EQ(first->childIndex(), 1u);
    EXPECT_EQ(second->childIndex(), 2u);
    EXPECT_EQ(third->childIndex(), 3u);
    EXPECT_EQ(inserted->next(), first);
    EXPECT_EQ(first->previous(), inserted);
    EXPECT_EQ(inserted->previous(), &myView.rootNode());
    delete inserted;
    EXPECT_EQ(first->childIndex(), 0u);
    EXPECT_EQ(second->childIndex(), 1u);
    EXPECT_EQ(third->childIndex(), 2u);
    // An index past the end appends.
    auto *appended = new TestNode(myView.rootNode(), "v", 10, myLog, 99);
    EXPECT_EQ(appended->childIndex(), 3u);
    EXPECT_EQ(third->next(), appended);
    EXPECT_EQ(appended->next(), nullptr);

    // Depth, and the walk through open and closed subtrees.
    TestNode *child = add(*second, "y1", 10);
    TestNode *grandchild = add(*child, "y11", 10);
    EXPECT_EQ(grandchild->depth(), 3);
    EXPECT_EQ(myView.rootNode().depth(), 0);
    EXPECT_EQ(second->next(), third);
    EXPECT_EQ(third->previous(), second);
    second->open(true);
    child->open(true);
    EXPECT_EQ(second->next(), child);
    EXPECT_EQ(grandchild->next(), third);
    EXPECT_EQ(third->previous(), grandchild);

    myView.setFirstVisibleNode(grandchild);
    myView.clear();
    EXPECT_TRUE(myView.rootNode().children().empty());
    EXPECT_EQ(myView.firstVisibleNode(), &myView.rootNode());
}

TEST(KXBlockTreeRectangleTest, CornersInAnyOrderAndBordersIncluded) {
    const KXBlockTreeNode::Rectangle r(10, 20, 5, 3);
    EXPECT_EQ(r.left, 5u);
    EXPECT_EQ(r.top, 3u);
    EXPECT_EQ(r.right, 10u);
    EXPECT_EQ(r.bottom, 20u);
    EXPECT_TRUE(r.contains(5, 3));
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(4, 3));
    EXPECT_FALSE(r.contains(5, 21));
    // A point above the node's top arrives as a huge unsigned y.
    EXPECT_FALSE(r.contains(5, static_cast<std::uint32_t>(-1)));
    EXPECT_TRUE(KXBlockTreeNode::Rectangle(5, 3, 10, 20) == r);
    EXPECT_TRUE(KXBlockTreeNode::Rectangle(4, 90, 9, 99) < r);
    EXPECT_TRUE(KXBlockTreeNode::Rectangle(5, 3, 10, 19) < r);
    EXPECT_FALSE(r < r);
}

} // namespace
