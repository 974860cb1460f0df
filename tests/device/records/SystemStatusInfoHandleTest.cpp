#include <gtest/gtest.h>

#include "RecordsTestRoot.h"
#include "SystemStatusInfoHandle.h"

TEST(SystemStatusInfoHandle, Compiles) {
    RecordsTestRoot root;
    SystemStatusInfo info;
    systemStatusInfoHandle.ReadSystemStatusInfo(info);
}
