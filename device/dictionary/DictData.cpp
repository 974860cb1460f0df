#include "DictData.h"

#include <unistd.h>

#include <QFile>
#include <zlib.h>

#include "KXRegularFile.h"

namespace {

constexpr uint32_t kDictDataMaxChunkLength = 58315;

unsigned dictDataLe16(const std::string &s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

} // namespace

DictData::~DictData() {
    if (stream_ != nullptr) {
        inflateEnd(static_cast<z_stream *>(stream_));
        delete static_cast<z_stream *>(stream_);
    }
}

bool DictData::open(const std::string &path) {
    // The file is mapped once: a record costs a copy of its own bytes, and
    // only the pages it touches are ever read, so a dictionary is never
    // held whole in memory.
    std::unique_ptr<QFile> file(new QFile(QFile::decodeName(QByteArray::fromStdString(path))));
    const int fd = KXRegularFile::openForReading(path);
    if (fd < 0) {
        return false;
    }
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    fileSize_ = static_cast<uint64_t>(file->size());
    map_ = fileSize_ > 0 ? file->map(0, static_cast<qint64>(fileSize_)) : nullptr;
    if (fileSize_ > 0 && map_ == nullptr) {
        return false;
    }
    file_ = std::move(file);
    memory_.clear();
    return start(path.size() > 3 && path.compare(path.size() - 3, 3, ".dz") == 0);
}

bool DictData::openBytes(const std::string &bytes, bool dictzip) {
    file_.reset();
    map_ = nullptr;
    memory_ = bytes;
    fileSize_ = bytes.size();
    return start(dictzip);
}

bool DictData::start(bool dictzip) {
    dictzip_ = dictzip;
    for (CachedChunk &entry : cache_) {
        entry = CachedChunk();
    }
    streaming_ = nullptr;
    chunkOffsets_.clear();
    if (!dictzip_) {
        length_ = fileSize_;
        return true;
    }
    return openDictzip();
}

const unsigned char *DictData::fileBytes() const {
    return map_ != nullptr ? map_ : reinterpret_cast<const unsigned char *>(memory_.data());
}

bool DictData::readRaw(uint64_t at, std::size_t n, std::string &out) {
    if (at > fileSize_ || fileSize_ - at < n) {
        return false;
    }
    if (map_ != nullptr) {
        out.assign(reinterpret_cast<const char *>(map_) + at, n);
        return true;
    }
    out.assign(memory_, static_cast<std::size_t>(at), n);
    return true;
}

bool DictData::openDictzip() {
    // The header: its fixed part, the extra field (at most 65535 bytes),
    // then a stored name and comment that end well within the rest.
    std::string s;
    if (!readRaw(0, static_cast<std::size_t>(std::min<uint64_t>(fileSize_, 1 << 17)), s)) {
        return false;
    }
    // The gzip header with its extra field: magic, deflate, FEXTRA.
    if (s.size() < 12 || static_cast<unsigned char>(s[0]) != 0x1f ||
        static_cast<unsigned char>(s[1]) != 0x8b || s[2] != 8) {
        return false;
    }
    const unsigned flags = static_cast<unsigned char>(s[3]);
    if ((flags & 0x04) == 0) {
        return false;
    }
    const std::size_t extraLength = dictDataLe16(s, 10);
    std::size_t at = 12;
    if (s.size() - at < extraLength) {
        return false;
    }
    const std::size_t extraEnd = at + extraLength;
    bool found = false;
    std::vector<unsigned> sizes;
    while (extraEnd - at >= 4) {
        const unsigned length = dictDataLe16(s, at + 2);
        if (extraEnd - at - 4 < length) {
            return false;
        }
        if (s[at] == 'R' && s[at + 1] == 'A' && length >= 6) {
            const unsigned version = dictDataLe16(s, at + 4);
            chunkLength_ = dictDataLe16(s, at + 6);
            const unsigned count = dictDataLe16(s, at + 8);
            if (version != 1 || chunkLength_ == 0 || chunkLength_ > kDictDataMaxChunkLength ||
                length < 6 + 2 * count) {
                return false;
            }
            for (unsigned i = 0; i < count; ++i) {
                sizes.push_back(dictDataLe16(s, at + 10 + 2 * i));
            }
            found = true;
        }
        at += 4 + length;
    }
    if (!found) {
        return false;
    }
    at = extraEnd;
    for (unsigned bit : {0x08u, 0x10u}) { // FNAME, FCOMMENT
        if ((flags & bit) != 0) {
            const std::size_t nul = s.find('\0', at);
            if (nul == std::string::npos) {
                return false;
            }
            at = nul + 1;
        }
    }
    if ((flags & 0x02) != 0) {
        at += 2;
    }
    uint64_t offset = at;
    chunkOffsets_.assign(1, offset);
    for (unsigned size : sizes) {
        offset += size;
        chunkOffsets_.push_back(offset);
    }
    // The compressed chunks and the 8-byte trailer must fit the file.
    std::string trailer;
    if (offset + 8 > fileSize_ || !readRaw(fileSize_ - 4, 4, trailer)) {
        return false;
    }
    length_ = static_cast<unsigned char>(trailer[0]) |
              (static_cast<unsigned char>(trailer[1]) << 8) |
              (static_cast<unsigned char>(trailer[2]) << 16) |
              (uint64_t(static_cast<unsigned char>(trailer[3])) << 24);
    if (length_ > uint64_t(chunkLength_) * sizes.size()) {
        return false;
    }
    if (stream_ == nullptr) {
        z_stream *z = new z_stream{};
        if (inflateInit2(z, -15) != Z_OK) {
            delete z;
            return false;
        }
        stream_ = z;
    }
    return true;
}

const DictData::CachedChunk *DictData::inflateChunk(std::size_t chunk, std::size_t need) {
    CachedChunk *entry = nullptr;
    CachedChunk *oldest = &cache_[0];
    for (CachedChunk &candidate : cache_) {
        if (candidate.chunk == chunk) {
            entry = &candidate;
            break;
        }
        if (candidate.stamp < oldest->stamp) {
            oldest = &candidate;
        }
    }
    if (entry == nullptr) {
        entry = oldest;
        if (streaming_ == entry) {
            streaming_ = nullptr;
        }
        entry->chunk = chunk;
        entry->filled = 0;
    }
    entry->stamp = ++stamp_;
    if (entry->filled >= need) {
        return entry;
    }
    // Every chunk but the last inflates to exactly chunkLength_ bytes.
    const std::size_t expected =
        chunk + 2 == chunkOffsets_.size()
            ? static_cast<std::size_t>(length_ - uint64_t(chunkLength_) * chunk)
            : chunkLength_;
    z_stream *z = static_cast<z_stream *>(stream_);
    if (streaming_ != entry) {
        // Every chunk starts afresh, so a damaged one fails only the reads
        // that touch it; a chunk cached in part is inflated again from its
        // start once the stream has moved on to another.
        inflateReset(z);
        const uint64_t begin = chunkOffsets_[chunk];
        z->next_in = const_cast<Bytef *>(fileBytes() + begin);
        z->avail_in = static_cast<uInt>(chunkOffsets_[chunk + 1] - begin);
        entry->filled = 0;
        if (entry->bytes.size() < chunkLength_) {
            entry->bytes.resize(chunkLength_);
        }
        streaming_ = entry;
        ++inflated_;
    }
    // Only up to the range's end: a look-up of one record inflates half a
    // chunk on average rather than all of it, and the stream stays on the
    // chunk for a later range further in. The whole chunk is inflated into
    // the whole buffer, so that one that inflates to more than it should is
    // caught as damaged.
    const std::size_t until = need == expected ? entry->bytes.size() : need;
    z->next_out = reinterpret_cast<Bytef *>(&entry->bytes[entry->filled]);
    z->avail_out = static_cast<uInt>(until - entry->filled);
    const int status = inflate(z, Z_SYNC_FLUSH);
    inflatedBytes_ += until - z->avail_out - entry->filled;
    entry->filled = until - z->avail_out;
    const bool damaged = (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) ||
                         entry->filled < need || (need == expected && entry->filled != expected);
    if (damaged) {
        entry->chunk = SIZE_MAX;
        entry->stamp = 0;
        entry->filled = 0;
        streaming_ = nullptr;
        return nullptr;
    }
    if (entry->filled == expected) {
        streaming_ = nullptr;
    }
    return entry;
}

bool DictData::read(uint32_t offset, uint32_t size, std::string &out) {
    if (uint64_t(offset) + size > length_) {
        return false;
    }
    if (!dictzip_) {
        return readRaw(offset, size, out);
    }
    // Most records lie in one chunk: copied straight from its cache entry.
    const std::size_t firstChunk = static_cast<std::size_t>(offset / chunkLength_);
    const uint64_t firstStart = uint64_t(firstChunk) * chunkLength_;
    if (size > 0 && uint64_t(offset) + size <= firstStart + chunkLength_) {
        if (firstChunk + 1 >= chunkOffsets_.size()) {
            return false;
        }
        const CachedChunk *inflated = inflateChunk(
            firstChunk, static_cast<std::size_t>(uint64_t(offset) + size - firstStart));
        if (inflated == nullptr) {
            return false;
        }
        out.assign(inflated->bytes, static_cast<std::size_t>(offset - firstStart), size);
        return true;
    }
    std::string result;
    result.reserve(size);
    uint64_t at = offset;
    const uint64_t end = uint64_t(offset) + size;
    while (at < end) {
        const std::size_t chunk = static_cast<std::size_t>(at / chunkLength_);
        if (chunk + 1 >= chunkOffsets_.size()) {
            return false;
        }
        const uint64_t chunkStart = uint64_t(chunk) * chunkLength_;
        const uint64_t inChunk = at - chunkStart;
        const uint64_t upTo = std::min<uint64_t>(end - chunkStart, chunkLength_);
        const CachedChunk *inflated = inflateChunk(chunk, static_cast<std::size_t>(upTo));
        if (inflated == nullptr) {
            return false;
        }
        result.append(inflated->bytes, static_cast<std::size_t>(inChunk),
                      static_cast<std::size_t>(upTo - inChunk));
        at = chunkStart + upTo;
    }
    out.swap(result);
    return true;
}
