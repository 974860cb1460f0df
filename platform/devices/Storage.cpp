/*
 * Returns the installed storage, or while none is set, a simulated one kept for the program's
 * life.
 */
#include "Storage.h"

#include "SimulatedStorage.h"

namespace {
Storage *storageInstalled = nullptr;
} // namespace

Storage::~Storage() = default;

Storage &Storage::instance() {
    static SimulatedStorage simulated;
    return storageInstalled ? *storageInstalled : simulated;
}

void Storage::setInstance(Storage *storage) {
    storageInstalled = storage;
}
