#ifndef KXHANDLETABLE_H
#define KXHANDLETABLE_H

#include <cstdint>
#include <unordered_map>
#include <vector>

// Entry records keep the address of a row or of a book's image map in four
// bytes, the pointer width of the device. Where pointers are wider, those
// four bytes hold a handle from one of these tables instead, so every
// record keeps its size and layout. Handle 0 stands for no address; a
// released handle answers null from then on, so a record that outlives its
// image map finds no map instead of freed memory. GUI thread only.
class KXHandleTable {
public:
    // The table of the model rows and the table of the books' image maps.
    static KXHandleTable &rows();
    static KXHandleTable &imageMaps();

    // The handle of an address, made on first use; 0 for null.
    std::uint32_t handleFor(const void *address);
    // The address of a handle, or null for 0 or a released handle.
    void *address(std::uint32_t handle) const;
    // Forgets an address; its handle answers null until it is reused.
    void release(const void *address);
    // The handle of one address answers another from now on (a row moved
    // to a larger one); nothing when the first has no handle.
    void move(const void *from, const void *to);

private:
    std::vector<void *> mySlots{nullptr};
    std::vector<std::uint32_t> myFreeHandles;
    std::unordered_map<const void *, std::uint32_t> myHandles;
};

#endif // KXHANDLETABLE_H
