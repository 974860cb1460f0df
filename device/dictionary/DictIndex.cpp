/*
 * Gives access by position and by word to the sorted keys of a dictionary and to the offset and
 * size stored after each key. load picks the source: a gzip index is inflated whole and passed to
 * parse, a plain one is opened as a paged file. Both end in the same DictPagedFile, which the
 * look-up methods query. A failed load or parse leaves the index empty, and the other methods then
 * report no entries.
 */
#include "DictIndex.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <zlib.h>

#include "DictBook.h"
#include "KXRegularFile.h"

namespace {

// Only A to Z are folded.
unsigned char dictIndexFold(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

// At most limit decompressed bytes of a gzip file; false for a damaged one.
bool dictIndexGunzip(const std::string &path, std::size_t limit, std::string &out) {
    // The descriptor passes to the gzip stream once gzdopen succeeds, so gzclose closes both.
    const int fd = KXRegularFile::openForReading(path);
    if (fd < 0) {
        return false;
    }
    gzFile file = gzdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    char buffer[65536];
    int got = 0;
    while (out.size() < limit &&
           (got = gzread(file, buffer,
                         static_cast<unsigned>(std::min(sizeof buffer, limit - out.size())))) > 0) {
        out.append(buffer, static_cast<std::size_t>(got));
    }
    // The error state must be read before gzclose frees it. It also reveals a truncated file,
    // where the last read may not return a negative count.
    int error = Z_OK;
    gzerror(file, &error);
    gzclose(file);
    return got >= 0 && (error == Z_OK || error == Z_STREAM_END);
}

} // namespace

int dictAsciiCasecmp(const char *a, const char *b) {
    for (;; ++a, ++b) {
        const unsigned char ca = dictIndexFold(*a);
        const unsigned char cb = dictIndexFold(*b);
        if (ca != cb || ca == 0) {
            return static_cast<int>(ca) - static_cast<int>(cb);
        }
    }
}

// "Apple" and "apple" tie when folded, and the byte comparison then puts "Apple" first, as 'A' is
// 65 and 'a' is 97.
int dictIndexCompare(const char *a, const char *b) {
    const int folded = dictAsciiCasecmp(a, b);
    return folded != 0 ? folded : std::strcmp(a, b);
}

uint32_t dictBigEndian32(const char *p) {
    // Unsigned bytes are needed: a plain char of 0x80 or more could be sign-extended and spoil the
    // higher bits. The bytes 00 01 02 03 give 66051.
    const unsigned char *u = reinterpret_cast<const unsigned char *>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3];
}

bool DictIndex::load(const std::string &path, long wordcount, long idxfilesize, bool writeCache) {
    file_.reset();
    if (idxfilesize <= 0) {
        return false;
    }
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0) {
        // The whole decompressed index: exactly idxfilesize bytes, held in
        // memory while the dictionary is loaded. A megabyte of gzip states
        // a gigabyte as easily as the real size, so an index larger than
        // the largest real ones many times over is refused before any of
        // it is inflated, and the dictionary is not loaded.
        if (static_cast<uint64_t>(idxfilesize) > kInMemoryBytes) {
            std::fprintf(DictBook::loadLog(), "The index %s is too large to load: %ld bytes.\n",
                         path.c_str(), idxfilesize);
            return false;
        }
        std::string data;
        // Asking for one byte more than stated exposes an index that is too long: it yields
        // idxfilesize + 1 bytes and fails the size test.
        if (!dictIndexGunzip(path, static_cast<std::size_t>(idxfilesize) + 1, data) ||
            data.size() != static_cast<std::size_t>(idxfilesize)) {
            return false;
        }
        return parse(std::move(data), wordcount);
    }
    // Eight bytes follow each key: the offset and the size that record() decodes. The new file
    // replaces file_ only after it opened.
    std::unique_ptr<DictPagedFile> file(new DictPagedFile(8));
    if (!file->openFile(path, wordcount, static_cast<uint64_t>(idxfilesize), writeCache)) {
        return false;
    }
    file_ = std::move(file);
    return true;
}

bool DictIndex::parse(std::string data, long wordcount) {
    file_.reset();
    std::unique_ptr<DictPagedFile> file(new DictPagedFile(8));
    if (!file->openBytes(std::move(data), wordcount)) {
        return false;
    }
    file_ = std::move(file);
    return true;
}

const char *DictIndex::key(int32_t position) const {
    const char *k = file_ ? file_->entry(position, nullptr) : nullptr;
    return k != nullptr ? k : "";
}

bool DictIndex::record(int32_t position, uint32_t &offset, uint32_t &size) const {
    const char *numbers = nullptr;
    if (!file_ || file_->entry(position, &numbers) == nullptr) {
        return false;
    }
    offset = dictBigEndian32(numbers);
    size = dictBigEndian32(numbers + 4);
    return true;
}

bool DictIndex::lookup(const char *word, int32_t &position, int32_t &suggestion) const {
    if (!file_) {
        position = kNoPosition;
        suggestion = 0;
        return false;
    }
    return file_->lookup(word, position, suggestion);
}

int32_t DictIndex::countEqualEntries(int32_t &position) const {
    if (position < 0 || position >= size()) {
        return 0;
    }
    // The key is copied because the calls to key() below may invalidate the pointer. Equality is
    // exact, so keys that differ in case form separate runs. If entries 4 to 6 are equal and
    // position is 5, the result is 3 and position becomes 4.
    const std::string k = key(position);
    int32_t first = position;
    while (first > 0 && k == key(first - 1)) {
        --first;
    }
    int32_t last = position;
    while (last + 1 < size() && k == key(last + 1)) {
        ++last;
    }
    position = first;
    return last - first + 1;
}
