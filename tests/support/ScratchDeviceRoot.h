#ifndef SCRATCHDEVICEROOT_H
#define SCRATCHDEVICEROOT_H

// A test program's own device root for its whole run: the staged root's
// files linked, its /data and /mnt (the storages) copied, /var and /tmp
// empty. What the program
// writes under the device (databases, the board's log) then stays out of
// the staged root that later tests and scripted runs start from. A program
// whose work goes on in threads of its own after its last test (a flush of
// the storage logs to the board) gives the wait for it as settle, run
// before the staged root is put back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "DeviceRoot.h"
#include "ScratchFolder.h"

class ScratchDeviceRoot : public ::testing::Environment {
public:
    explicit ScratchDeviceRoot(std::string prefix, void (*settle)() = nullptr)
        : prefix_(std::move(prefix)), settle_(settle) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        saved_ = DeviceRoot::root();
        folder_ = ScratchFolder::make(prefix_);
        std::error_code error;
        fs::remove_all(folder_, error);
        fs::create_directories(folder_ + "/var/log");
        fs::create_directories(folder_ + "/tmp");
        for (const fs::directory_entry &entry : fs::directory_iterator(saved_, error)) {
            const std::string name = entry.path().filename().string();
            if (name == "data" || name == "mnt") {
                fs::copy(entry.path(), folder_ + "/" + name, fs::copy_options::recursive, error);
            } else if (name != "var" && name != "tmp") {
                fs::create_directory_symlink(entry.path(), folder_ + "/" + name, error);
            }
        }
        DeviceRoot::setRoot(folder_);
    }

    void TearDown() override {
        if (settle_ != nullptr) {
            settle_();
        }
        DeviceRoot::setRoot(saved_);
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

private:
    std::string prefix_;
    void (*settle_)();
    std::string saved_;
    std::string folder_;
};

#endif // SCRATCHDEVICEROOT_H
