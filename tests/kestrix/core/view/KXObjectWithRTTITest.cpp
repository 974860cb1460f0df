/*
 * Checks run-time type ids, which are linked from child to parent and compared by address. The ids
 * form a small tree: RecordingView below KXView below the root, and OTHER_ID as a separate branch,
 * so that both ancestors and unrelated types are tried.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"

const KXTypeId viewtest::RecordingView::TYPE_ID(&KXView::TYPE_ID);

namespace {

// A second, unrelated branch below the root.
const KXTypeId OTHER_ID(&KXObjectWithRTTI::TYPE_ID);

} // namespace

TEST(KXTypeIdTest, SubtypeFollowsTheParentChain) {
    const KXTypeId &root = KXObjectWithRTTI::TYPE_ID;
    const KXTypeId &view = KXView::TYPE_ID;
    const KXTypeId &derived = viewtest::RecordingView::TYPE_ID;

    EXPECT_EQ(root.parent, nullptr);
    EXPECT_EQ(view.parent, &root);
    EXPECT_EQ(derived.parent, &view);

    for (const KXTypeId *id : {&root, &view, &derived, &OTHER_ID}) {
        EXPECT_TRUE(id->isSubtypeOf(*id));
        EXPECT_TRUE(id->isSubtypeOf(root));
    }
    EXPECT_TRUE(derived.isSubtypeOf(view));
    EXPECT_FALSE(root.isSubtypeOf(view));
    // A parent is not a subtype of its child: the search goes upwards from the id it is called on
    // and never down.
    EXPECT_FALSE(root.isSubtypeOf(OTHER_ID));
    EXPECT_FALSE(view.isSubtypeOf(derived));
    EXPECT_FALSE(derived.isSubtypeOf(OTHER_ID));
    EXPECT_FALSE(OTHER_ID.isSubtypeOf(view));
}

TEST(KXTypeIdTest, InstanceOfWithAndWithoutExactFlag) {
    viewtest::NullPaintContext context;
    viewtest::RecordingView view(context);

    EXPECT_EQ(&view.typeId(), &viewtest::RecordingView::TYPE_ID);
    EXPECT_TRUE(view.isInstanceOf(KXView::TYPE_ID));
    // With the exact flag the parent chain is not followed, so KXView, which matched in the line
    // above, is refused.
    EXPECT_FALSE(view.isInstanceOf(KXView::TYPE_ID, true));
    EXPECT_TRUE(view.isInstanceOf(viewtest::RecordingView::TYPE_ID, true));
    EXPECT_TRUE(view.isInstanceOf(KXObjectWithRTTI::TYPE_ID));
    EXPECT_FALSE(view.isInstanceOf(OTHER_ID));
}
