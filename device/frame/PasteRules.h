#ifndef PASTERULES_H
#define PASTERULES_H

#include <cstdint>
#include <string>

// The checks of a paste of marked files and folders into the file browser's
// current folder: room on the destination storage, and which marked entry
// ends the paste.
class PasteRules {
public:
    // True when the marked size (bytes; 64-bit, a negative size never fits)
    // stays below 95 % of the free space (KB, 95 % of free / 100 with the
    // remainder dropped).
    static bool fits(uint64_t freeKB, int64_t copyFileSize);

    // The storage a destination lies on for its free space: 1 the flash
    // (/mnt/flash), 0 the card (/mnt/mmc), -1 neither (nothing fits there).
    static int storageOf(const std::string &destination);

    enum Verdict { Paste = 0, StopAlreadyThere = 1, StopIntoItself = 2 };
    // What a marked entry does to the paste: a move of an entry that already
    // lies in the destination folder stops it, and so does any paste of a
    // folder into itself or into a folder below it.
    static Verdict check(const std::string &markedPath, const std::string &destination, bool move);
};

#endif // PASTERULES_H
