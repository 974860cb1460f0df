/*
 * Checks the counted and weak pointers with objects that keep a tally of how many of them are
 * alive in an int owned by the test. Each test makes, copies, casts or drops pointers, then
 * compares that tally and useCount() with the owners that should remain.
 */
#include <gtest/gtest.h>

#include "KXSharedPtr.h"

namespace {

struct Counted {
    explicit Counted(int *alive) : alive(alive) { ++*alive; }
    virtual ~Counted() { --*alive; }
    int *alive;
};

struct Derived : Counted {
    using Counted::Counted;
};

TEST(KXSharedPtrTest, ObjectDiesWithTheLastStrongPointer) {
    int alive = 0;
    KXWeakPtr<Counted> weak;
    {
        KXSharedPtr<Counted> a(new Counted(&alive));
        KXSharedPtr<Counted> b = a;
        weak = a;
        EXPECT_EQ(a.useCount(), 2u);
        a.reset();
        EXPECT_EQ(alive, 1);
        EXPECT_FALSE(weak.expired());
        EXPECT_EQ(weak.lock().get(), b.get());
    }
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weak.lock().isNull());
}

TEST(KXSharedPtrTest, CastsShareOneCountBlock) {
    int alive = 0;
    KXSharedPtr<Derived> derived(new Derived(&alive));
    KXSharedPtr<Counted> base = derived;
    EXPECT_EQ(base.useCount(), 2u);
    KXSharedPtr<Derived> back = base.dynamicCast<Derived>();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.useCount(), 3u);
    // back is the third owner, so these two resets bring the count from 3 to 1 and the object must
    // live on. Had the cast begun a count of its own, base.reset() would already have destroyed
    // it.
    derived.reset();
    base.reset();
    EXPECT_EQ(alive, 1);
    back.reset();
    EXPECT_EQ(alive, 0);
}

TEST(KXSharedPtrTest, SelfAssignmentAndEmptyPointers) {
    int alive = 0;
    KXSharedPtr<Counted> a(new Counted(&alive));
    KXSharedPtr<Counted> &same = a;
    a = same;
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(a.useCount(), 1u);
    KXSharedPtr<Counted> empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.useCount(), 0u);
    a = empty;
    EXPECT_EQ(alive, 0);
    KXSharedPtr<Counted> null(static_cast<Counted *>(nullptr));
    EXPECT_TRUE(null.isNull());
}

} // namespace
