/*
 * Checks that a holder keeps one shared attachment under a name, that adding under the same name
 * replaces it, and that removing an unknown name does no harm. Tracked objects count themselves in
 * a local int, which shows when an attachment is released.
 */
#include <gtest/gtest.h>

#include "KXUserData.h"

namespace {

struct Tracked : KXUserData {
    explicit Tracked(int *alive) : alive(alive) { ++*alive; }
    ~Tracked() override { --*alive; }
    int *alive;
};

TEST(KXUserDataTest, AttachmentsByName) {
    int alive = 0;
    KXSharedPtr<KXUserData> kept;
    {
        KXUserDataHolder holder;
        EXPECT_TRUE(holder.getUserData("zip").isNull());
        holder.addUserData("zip", KXSharedPtr<KXUserData>(new Tracked(&alive)));
        KXSharedPtr<KXUserData> second(new Tracked(&alive));
        holder.addUserData("zip", second);
        EXPECT_EQ(alive, 1); // the first one was released
        EXPECT_EQ(holder.getUserData("zip").get(), second.get());

        holder.addUserData("tar", KXSharedPtr<KXUserData>(new Tracked(&alive)));
        holder.removeUserData("tar");
        holder.removeUserData("never added");
        EXPECT_EQ(alive, 1);
        // Taken before the closing brace, where both holder and second go away, so kept is then
        // the last owner.
        kept = holder.getUserData("zip");
    }
    // It outlives its holder while someone shares it.
    EXPECT_EQ(alive, 1);
    kept.reset();
    EXPECT_EQ(alive, 0);
}

} // namespace
