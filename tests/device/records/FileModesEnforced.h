#ifndef FILEMODESENFORCED_H
#define FILEMODESENFORCED_H

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While one lives, this thread is held to the files' modes even when it
// runs as root (as CI does): the rights to override them are dropped from
// its effective set and raised again afterwards. A write-only file then
// cannot be read, as on the device a damaged or foreign one cannot.
class FileModesEnforced {
public:
    FileModesEnforced() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, mySaved) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {mySaved[0], mySaved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        myLowered = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~FileModesEnforced() {
        if (myLowered) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            syscall(SYS_capset, &header, mySaved);
        }
    }
    FileModesEnforced(const FileModesEnforced &) = delete;
    FileModesEnforced &operator=(const FileModesEnforced &) = delete;

private:
    __user_cap_data_struct mySaved[2] = {};
    bool myLowered = false;
};

#endif // FILEMODESENFORCED_H
