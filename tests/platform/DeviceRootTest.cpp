/*
 * Checks how device paths such as /data/etc turn into host paths below a root that can be changed
 * at run time, and how they turn back. The root is one setting for the whole process, so the
 * fixture saves it before a test and puts it back afterwards. Tables of roots and paths cover both
 * directions, and further tests cover the named folders and mount points. The last test maps paths
 * on one thread while another keeps replacing the root.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "DeviceRoot.h"

namespace {

class DeviceRootTest : public ::testing::Test {
protected:
    // Read before a test body can set another root, so the copy also tells
    // TestsRunAgainstTheStagedRoot which root the program started with.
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
    // Slashes at the end of the root are dropped before the path is appended, so "/tmp/r//" and
    // "/dev/buttons" give "/tmp/r/dev/buttons". A relative or empty path is returned unchanged.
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
    // The root must match whole path components: "/tmp/rx/mnt/mmc" begins with the characters of
    // "/tmp/r" but is not below it and stays as it is. The bare root has nothing below it to
    // return and stays too.
    for (const Case &c : cases) {
        DeviceRoot::setRoot(c.root);
        EXPECT_EQ(DeviceRoot::unmap(c.path), c.expected) << c.root << " " << c.path;
        // The round trip holds only where a root was taken off. "/mnt/mmc/Books" comes through
        // unmap() unchanged under "/tmp/r", and mapping it would add a root it never had.
        if (std::string(c.expected) != c.path) {
            EXPECT_EQ(DeviceRoot::map(DeviceRoot::unmap(c.path)), c.path);
        }
    }
}

TEST_F(DeviceRootTest, NamedFoldersFollowTheRoot) {
    DeviceRoot::setRoot("/sim");
    EXPECT_EQ(DeviceRoot::qteShare(), "/sim/qte/share");
    EXPECT_EQ(DeviceRoot::userManual(), "/sim/qte/usermanual.pdf");
    // This folder ends in a slash, unlike its neighbours, so a file name can be appended to it
    // directly.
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
    // Stops the test here on a missing variable, because building a std::string from a null
    // pointer is undefined.
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(saved, std::string(env));
}

} // namespace

// The program's own threads (the file-system flush, the category databases'
// queue) map device paths while a test or a tool puts another root in
// place: each reads one root or the other, whole, never one that is being
// freed.
TEST_F(DeviceRootTest, ThreadsMapWholeRootsWhileTheRootChanges) {
    // The two roots differ in length and in letter, so a mixture of them equals neither expected
    // path. Both are too long for the inline buffer of the usual std::string, so replacing a root
    // involves heap memory.
    const std::string first = "/tmp/" + std::string(120, 'a');
    const std::string second = "/tmp/" + std::string(160, 'b');
    DeviceRoot::setRoot(first);
    std::atomic<bool> done{false};
    std::atomic<int> maps{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        // Waiting for a first mapping keeps the test meaningful when all the root changes are over
        // before this thread gets to run.
        while (!done.load() || maps.load() == 0) {
            const std::string mapped = DeviceRoot::map("/data/etc");
            if (mapped != first + "/data/etc" && mapped != second + "/data/etc") {
                ++torn;
            }
            ++maps;
        }
    });
    // The first root is already in place, so i = 0 starts with the second and each call really
    // changes the root.
    for (int i = 0; i < 20000; ++i) {
        DeviceRoot::setRoot(i % 2 == 0 ? second : first);
    }
    done = true;
    reader.join();
    EXPECT_EQ(0, torn.load()) << "of " << maps.load();
}
