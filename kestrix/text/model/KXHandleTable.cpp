/*
 * Turns addresses into four-byte handles and back. mySlots is indexed by handle, myHandles finds
 * an address's handle, and myFreeHandles lists emptied slots, which handleFor fills again before
 * it lengthens mySlots.
 */
#include "KXHandleTable.h"

// Never destroyed: models that die during the program's exit still release
// their rows here.
KXHandleTable &KXHandleTable::rows() {
    static KXHandleTable *table = new KXHandleTable();
    return *table;
}

KXHandleTable &KXHandleTable::imageMaps() {
    static KXHandleTable *table = new KXHandleTable();
    return *table;
}

std::uint32_t KXHandleTable::handleFor(const void *address) {
    if (address == nullptr) {
        return 0;
    }
    auto it = myHandles.find(address);
    if (it != myHandles.end()) {
        return it->second;
    }
    std::uint32_t handle;
    if (!myFreeHandles.empty()) {
        handle = myFreeHandles.back();
        myFreeHandles.pop_back();
        mySlots[handle] = const_cast<void *>(address);
    } else {
        // Slot 0 is null from the start, so the first handle made is 1.
        handle = static_cast<std::uint32_t>(mySlots.size());
        mySlots.push_back(const_cast<void *>(address));
    }
    myHandles.emplace(address, handle);
    return handle;
}

void *KXHandleTable::address(std::uint32_t handle) const {
    return handle < mySlots.size() ? mySlots[handle] : nullptr;
}

void KXHandleTable::release(const void *address) {
    auto it = myHandles.find(address);
    if (it == myHandles.end()) {
        return;
    }
    mySlots[it->second] = nullptr;
    // Last released is first reused: after 3 and then 5, the next new address gets 5.
    myFreeHandles.push_back(it->second);
    myHandles.erase(it);
}

void KXHandleTable::move(const void *from, const void *to) {
    auto it = myHandles.find(from);
    if (it == myHandles.end() || to == nullptr) {
        return;
    }
    // Copied out first, since erasing invalidates the iterator. The slot number stays, so records
    // holding the handle need no change.
    const std::uint32_t handle = it->second;
    myHandles.erase(it);
    mySlots[handle] = const_cast<void *>(to);
    myHandles[to] = handle;
}
