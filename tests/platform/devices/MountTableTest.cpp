/*
 * Checks the lookup of the device mounted on a folder, first in table text passed in, then in
 * proc/mounts below the device root. The lookup compares whole mount points after decoding escapes
 * and ignoring a slash at the end, and an empty string means that nothing is mounted there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DeviceRoot.h"
#include "MountTable.h"
#include "ScratchFolder.h"

TEST(MountTable, FindsOnlyTheExactMountPoint) {
    // The table writes a blank inside a name as the octal escape \040, because blanks separate its
    // fields.
    const std::string table = "/dev/root / ext3 rw 0 0\n"
                              "/dev/mmcblk1p1 /mnt/mmc2 vfat rw 0 0\n"
                              "/dev/sda1 /mnt/mmc/usb vfat rw 0 0\n"
                              "/dev/mtdblock7 /mnt/flash vfat rw 0 0\n"
                              "/dev/my\\040card /mnt/my\\040mmc vfat rw 0 0\n";
    struct Case {
        const char *mountPoint;
        const char *device;
    };
    // "/mnt/mmc" must find nothing although "/mnt/mmc2" and "/mnt/mmc/usb" begin with the same
    // characters.
    const Case cases[] = {
        {"/mnt/mmc", ""},
        {"/mnt/mmc2", "/dev/mmcblk1p1"},
        {"/mnt/flash/", "/dev/mtdblock7"},
        {"/mnt/mmc/usb", "/dev/sda1"},
        {"/mnt/my mmc", "/dev/my card"},
        {"/", "/dev/root"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.device, MountTable::deviceMountedOn(table, c.mountPoint)) << c.mountPoint;
    }
    // Stacked mounts: the last is the visible one.
    EXPECT_EQ("/dev/mmcblk0p1",
              MountTable::deviceMountedOn(table + "/dev/mmcblk0 /mnt/mmc vfat rw 0 0\n"
                                                  "/dev/mmcblk0p1 /mnt/mmc/ vfat rw 0 0\n",
                                          "/mnt/mmc"));
    // A short or damaged line is skipped.
    EXPECT_EQ("", MountTable::deviceMountedOn("/dev/x\n\n   \n/dev/y /mnt/mmc\\0\n", "/mnt/mmc"));
}

TEST(MountTable, ReadsTheTableBelowTheDeviceRoot) {
    const std::string saved = DeviceRoot::root();
    const std::string folder = ScratchFolder::make("mount-table-root");
    std::filesystem::create_directories(folder + "/proc");
    DeviceRoot::setRoot(folder);
    // There is no table file yet, which gives the same answer as a table without the mount point.
    EXPECT_EQ("", MountTable::deviceMountedOn("/mnt/mmc"));
    // The temporary stream closes at the end of the statement, so the line is on file before the
    // lookup reads it.
    std::ofstream(folder + "/proc/mounts") << "/dev/mmcblk0p1 /mnt/mmc vfat rw 0 0\n";
    EXPECT_EQ("/dev/mmcblk0p1", MountTable::deviceMountedOn("/mnt/mmc"));
    DeviceRoot::setRoot(saved);
    std::filesystem::remove_all(folder);
}
