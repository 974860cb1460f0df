#include <gtest/gtest.h>

#include "DeviceRoot.h"

namespace {

class DeviceRootTest : public ::testing::Test {
protected:
    void SetUp() override { saved = DeviceRoot::root(); }
    void TearDown() override { DeviceRoot::setRoot(saved); }
    std::string saved;
};

TEST_F(DeviceRootTest, MapsDevicePathsBelowTheRoot) {
    struct Case {
        const char *root;
        const char *path;
        const char *expected;
    } cases[] = {
        {"/", "/data/etc", "/data/etc"},
        {"/tmp/r", "/data/etc", "/tmp/r/data/etc"},
        {"/tmp/r/", "/mnt/mmc", "/tmp/r/mnt/mmc"},
        {"/tmp/r//", "/dev/buttons", "/tmp/r/dev/buttons"},
        {"/tmp/r", "relative/name", "relative/name"},
        {"/tmp/r", "", ""},
        {"", "/qte/share", "/qte/share"},
    };
    for (const Case &c : cases) {
        DeviceRoot::setRoot(c.root);
        EXPECT_EQ(DeviceRoot::map(c.path), c.expected) << c.root << " " << c.path;
    }
}

TEST_F(DeviceRootTest, UnmapsHostPathsBelowTheRoot) {
    struct Case {
        const char *root;
        const char *path;
        const char *expected;
    } cases[] = {
        {"/tmp/r", "/tmp/r/mnt/mmc/Books", "/mnt/mmc/Books"},
        {"/tmp/r/", "/tmp/r/data", "/data"},
        {"/tmp/r", "/tmp/r", "/tmp/r"},
        {"/tmp/r", "/tmp/rx/mnt/mmc", "/tmp/rx/mnt/mmc"},
        {"/tmp/r", "/mnt/mmc/Books", "/mnt/mmc/Books"},
        {"/tmp/r", "", ""},
        {"/", "/mnt/mmc/Books", "/mnt/mmc/Books"},
    };
    for (const Case &c : cases) {
        DeviceRoot::setRoot(c.root);
        EXPECT_EQ(DeviceRoot::unmap(c.path), c.expected) << c.root << " " << c.path;
        if (std::string(c.expected) != c.path) {
            EXPECT_EQ(DeviceRoot::map(DeviceRoot::unmap(c.path)), c.path);
        }
    }
}

TEST_F(DeviceRootTest, NamedFoldersFollowTheRoot) {
    DeviceRoot::setRoot("/sim");
    EXPECT_EQ(DeviceRoot::qteShare(), "/sim/qte/share");
    EXPECT_EQ(DeviceRoot::userManual(), "/sim/qte/usermanual.pdf");
    EXPECT_EQ(DeviceRoot::dataRoot(), "/sim/data/");
    EXPECT_EQ(DeviceRoot::dataEtc(), "/sim/data/etc");
    EXPECT_EQ(DeviceRoot::sdCard(), "/sim/mnt/mmc");
    EXPECT_EQ(DeviceRoot::flash(), "/sim/mnt/flash");
    EXPECT_EQ(DeviceRoot::deviceNode("buttons"), "/sim/dev/buttons");
    DeviceRoot::setRoot("/");
    EXPECT_EQ(DeviceRoot::deviceNode("buttons"), "/dev/buttons");
}

TEST_F(DeviceRootTest, DevicePathsOfTheStoragesStayUnmapped) {
    DeviceRoot::setRoot("/sim");
    EXPECT_EQ(DeviceRoot::sdCardMountPoint(), "/mnt/mmc");
    EXPECT_EQ(DeviceRoot::flashMountPoint(), "/mnt/flash");
    EXPECT_EQ(DeviceRoot::dataFolder(), "/data");
    EXPECT_EQ(DeviceRoot::deviceNodePath("mmcblk0p1"), "/dev/mmcblk0p1");
    EXPECT_EQ(DeviceRoot::map(DeviceRoot::sdCardMountPoint()), DeviceRoot::sdCard());
    EXPECT_EQ(DeviceRoot::map(DeviceRoot::flashMountPoint()), DeviceRoot::flash());
}

TEST_F(DeviceRootTest, TestsRunAgainstTheStagedRoot) {
    // ctest hands every test the build's staged root.
    const char *env = std::getenv("QUILLO_ROOT");
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(saved, std::string(env));
}

} // namespace
