#include "DictIndex.h"

#include <QFile>
#include <cstring>
#include <zlib.h>

const char *dictEntryNumbers(const std::string &data, std::size_t &at, std::size_t numberBytes) {
    if (at >= data.size()) {
        return nullptr;
    }
    const void *nul = std::memchr(data.data() + at, 0, data.size() - at);
    if (nul == nullptr) {
        return nullptr;
    }
    const std::size_t keyEnd = static_cast<const char *>(nul) - data.data();
    if (keyEnd - at > 255 || data.size() - keyEnd - 1 < numberBytes) {
        return nullptr;
    }
    at = keyEnd + 1 + numberBytes;
    return data.data() + keyEnd + 1;
}

namespace {

// Only A to Z are folded.
unsigned char dictIndexFold(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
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

int dictIndexCompare(const char *a, const char *b) {
    const int folded = dictAsciiCasecmp(a, b);
    return folded != 0 ? folded : std::strcmp(a, b);
}

uint32_t dictBigEndian32(const char *p) {
    const unsigned char *u = reinterpret_cast<const unsigned char *>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3];
}

namespace {

bool dictIndexGunzip(const std::string &path, std::string &out) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[65536];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) {
        out.append(buffer, static_cast<std::size_t>(got));
    }
    int error = Z_OK;
    gzerror(file, &error);
    gzclose(file);
    return got == 0 && (error == Z_OK || error == Z_STREAM_END);
}

int dictIndexPrefixLength(const char *a, const char *b) {
    int n = 0;
    while (a[n] != 0 && b[n] != 0 && dictIndexFold(a[n]) == dictIndexFold(b[n])) {
        ++n;
    }
    return n;
}

} // namespace

bool DictIndex::load(const std::string &path, long wordcount, long idxfilesize) {
    std::string data;
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0) {
        if (!dictIndexGunzip(path, data)) {
            return false;
        }
    } else {
        QFile file(QString::fromLatin1(path.c_str()));
        if (idxfilesize <= 0 || !file.open(QIODevice::ReadOnly) || file.size() < idxfilesize) {
            return false;
        }
        const QByteArray bytes = file.read(idxfilesize);
        if (bytes.size() != idxfilesize) {
            return false;
        }
        data.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return parse(data, wordcount);
}

bool DictIndex::parse(const std::string &data, long wordcount) {
    keys_.clear();
    entries_.clear();
    // An entry takes at least 9 bytes: no count beyond that is believed.
    if (wordcount <= 0 || static_cast<unsigned long>(wordcount) > data.size() / 9 ||
        data.size() > UINT32_MAX) {
        return false;
    }
    data_ = data;
    entries_.reserve(static_cast<std::size_t>(wordcount));
    std::size_t at = 0;
    for (long i = 0; i < wordcount; ++i) {
        const std::size_t keyAt = at;
        const char *numbers = dictEntryNumbers(data_, at, 8);
        if (numbers == nullptr) {
            entries_.clear();
            return false;
        }
        entries_.push_back(Entry{static_cast<uint32_t>(keyAt), dictBigEndian32(numbers),
                                 dictBigEndian32(numbers + 4)});
    }
    if (at != data_.size()) {
        entries_.clear();
        return false;
    }
    keys_.reserve(entries_.size());
    for (const Entry &entry : entries_) {
        keys_.push_back(entry.keyAt);
    }
    return true;
}

const char *DictIndex::key(int32_t position) const {
    return data_.data() + keys_[static_cast<std::size_t>(position)];
}

bool DictIndex::lookup(const char *word, int32_t &position, int32_t &suggestion) const {
    int32_t low = 0;
    int32_t high = size() - 1;
    bool found = false;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const int c = dictIndexCompare(word, key(middle));
        if (c == 0) {
            position = middle;
            found = true;
            break;
        }
        if (c > 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (!found) {
        position = low >= size() ? kNoPosition : low;
    }
    // The suggestion: of the entries around the place, the one sharing the
    // longest case-insensitive prefix with the word.
    const int32_t around = found ? position : (low >= size() ? size() - 1 : low);
    suggestion = around;
    int best = -1;
    for (int32_t p = around > 0 ? around - 1 : 0; p <= around + 1 && p < size(); ++p) {
        const int length = dictIndexPrefixLength(word, key(p));
        if (length > best) {
            best = length;
            suggestion = p;
        }
    }
    if (found) {
        suggestion = position;
    }
    return found;
}

int32_t DictIndex::countEqualEntries(int32_t &position) const {
    if (position < 0 || position >= size()) {
        return 0;
    }
    const char *k = key(position);
    int32_t first = position;
    while (first > 0 && std::strcmp(key(first - 1), k) == 0) {
        --first;
    }
    int32_t last = position;
    while (last + 1 < size() && std::strcmp(key(last + 1), k) == 0) {
        ++last;
    }
    position = first;
    return last - first + 1;
}
