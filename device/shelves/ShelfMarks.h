#ifndef SHELFMARKS_H
#define SHELFMARKS_H

#include <cstdint>
#include <vector>

// The marks of a marking mode: one flag an entry of the list they were
// made for (index entry number - 1). Every read and write stays within the
// flags; a list whose entry count changed since they were made (a rebuilt
// media index, a new package list) starts them afresh, all clear.
class ShelfMarks {
public:
    bool made() const { return myMade; }
    int size() const { return int(myFlags.size()); }

    // Makes count clear flags.
    void make(int count);
    // Makes them when not made yet, or afresh when count differs from the
    // list they were made for; true when they were (re)made.
    bool fit(int count);
    // Drops them: the next marking mode starts with new marks.
    void release();

    // False for an index outside the flags.
    bool isMarked(int index) const;
    // Flips the flag; its new state (false, changing nothing, outside the
    // flags).
    bool toggle(int index);
    bool contains(int index) const { return index >= 0 && index < size(); }

private:
    std::vector<uint8_t> myFlags;
    bool myMade = false;
};

#endif // SHELFMARKS_H
