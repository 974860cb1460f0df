#include "DeviceMemory.h"

#include <malloc.h>

void DeviceMemory::returnLargeBlocks() {
    // A fixed threshold also turns off the library's moving one.
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
}
