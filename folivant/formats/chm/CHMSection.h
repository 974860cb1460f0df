#ifndef CHMSECTION_H
#define CHMSECTION_H

#include <cstdint>
#include <string>
#include <vector>

// The LZX stream of one compressed section of a CHM file.
struct CHMSection {
    std::uint32_t windowBits = 0;
    // 32768-byte blocks between decoder resets; at least 1.
    std::uint32_t resetInterval = 0;
    // Absolute file offset and length of the compressed data.
    std::uint32_t contentOffset = 0;
    std::uint32_t contentLength = 0;
    std::uint32_t compressedLength = 0;
    std::uint32_t uncompressedLength = 0;
    // Where each 32768-byte block's compressed data starts, from the
    // content offset; 0 first, strictly increasing, within the content.
    std::vector<std::uint32_t> resetTable;
};

// Where a member of a CHM file lies: its section and its bytes there.
struct CHMDirectoryEntry {
    std::uint32_t section = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The four start names of a CHM book, empty when not found.
struct CHMStartFiles {
    std::string contentsFile;
    std::string indexFile;
    std::string startPage;
    std::string secondPage;

    bool isEmpty() const {
        return contentsFile.empty() && indexFile.empty() && startPage.empty() && secondPage.empty();
    }
};

#endif // CHMSECTION_H
