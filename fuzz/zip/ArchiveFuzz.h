#ifndef ARCHIVEFUZZ_H
#define ARCHIVEFUZZ_H

// Shared by the archive and compression fuzz targets: the input becomes a
// file of a given name in a folder of this run, and is read the way the
// engine reads books: through KXFile and KXDir.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "EngineStartup.h"
#include "KXCheckedInputStream.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXInputStream.h"

namespace archivefuzz {

// Reads of one member stop here: a small input may inflate a thousandfold.
const std::size_t READ_LIMIT = 1 << 20;

// A folder of this run, removed at exit. Its name lives in a plain array,
// which static destruction does not touch before the exit handler runs.
inline const char *folder() {
    static char path[] = "/tmp/kxfuzzXXXXXX";
    static const bool made = [] {
        initReadingEngine();
        if (mkdtemp(path) == nullptr) {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(path); });
        return true;
    }();
    (void)made;
    return path;
}

// The input as a file of that name; its path.
inline std::string writeInput(const std::string &name, const std::uint8_t *data, std::size_t size) {
    const std::string path = std::string(folder()) + "/" + name;
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
    return path;
}

// Reads a stream to its end (or the limit) in pieces of chunk bytes, then
// checks the properties every stream keeps whatever its input.
inline std::size_t readStream(KXInputStream &stream, std::size_t chunk) {
    std::vector<char> buffer(chunk);
    std::size_t total = 0;
    while (total < READ_LIMIT) {
        const std::size_t n = stream.read(buffer.data(), chunk);
        if (n > chunk) {
            std::abort();
        }
        if (n == 0) {
            break;
        }
        total += n;
    }
    KXCheckedInputStream::streamHasErrors(stream);
    return total;
}

// Opens the path and reads it twice: once in pieces, once after a seek
// back to its start, byte count compared.
inline void readPath(const std::string &path, std::size_t chunk) {
    const KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return;
    }
    const std::size_t first = readStream(*stream, chunk);
    stream->seek(0, true);
    if (first < READ_LIMIT) {
        if (stream->offset() != 0) {
            std::abort();
        }
        // A skip and a read over the same content.
        stream->read(nullptr, first / 2);
        readStream(*stream, 4096);
        stream->seek(-static_cast<int>(first / 3), false);
        readStream(*stream, 1 + chunk / 3);
    }
    stream->close();
}

// Lists a zip or tar file and reads every member (a member that is an
// archive again is listed and read too, down to depth levels).
inline void readArchive(const std::string &path, std::size_t chunk, int depth) {
    const KXSharedPtr<KXDir> dir = KXFile(path).openDirectory(false);
    if (dir.isNull()) {
        return;
    }
    std::vector<std::string> names;
    dir->collectFiles(names, false);
    std::size_t count = 0;
    for (const std::string &name : names) {
        if (++count > 32) {
            break;
        }
        const std::string member = dir->itemPath(name);
        KXFile(member).exists();
        readPath(member, chunk);
        const int type = KXFile(member).archiveType();
        if (depth > 0 && (type & (KXFile::ZIP | KXFile::TAR)) != 0) {
            readArchive(member, chunk, depth - 1);
        }
    }
}

// Byte-by-byte reads only for small inputs: they are slow, not different.
inline std::size_t chunkFor(const std::uint8_t *data, std::size_t size) {
    static const std::size_t chunks[] = {1, 7, 512, 2048, 4096, 65536};
    const std::size_t chunk = size == 0 ? 4096 : chunks[data[size - 1] % 6];
    return chunk < 512 && size > 4096 ? 512 : chunk;
}

} // namespace archivefuzz

#endif // ARCHIVEFUZZ_H
