/*
 * Saves tables of 32-bit words computed from an index and maps them back on a later load. load and
 * write walk the same chain of names: beside the index, then numbered names past files that belong
 * to other indexes, then the same again in the shared folder. The url line inside a file, not its
 * name, tells whose cache it is. A candidate must pass all checks before its mapping is kept; the
 * object then owns it until the next load or its destruction. The text layout and the table offset
 * are computed in separate places and must agree.
 */
#include "DictIndexCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DeviceRoot.h"
#include "DictBook.h"
#include "KXCacheFile.h"

namespace {

const char kDictIndexCacheOftHeader[] = "StarDict's oft file\nversion=2.4.8\n";
const char kDictIndexCacheCltHeader[] = "StarDict's clt file\nversion=2.4.8\n";
// The length of either header without its zero byte: 20 characters for the first line and 14 for
// the second. Both headers must keep this one length.
constexpr std::size_t kDictIndexCacheHeaderSize = 34;
// Numbered names tried at one location before giving up.
constexpr int kDictIndexCacheMaxNumbered = 64;

const char *dictIndexCacheHeader(int kind) {
    return kind == DictIndexCache::PageOffsets ? kDictIndexCacheOftHeader
                                               : kDictIndexCacheCltHeader;
}

// For kind 2 the function number is part of the name, as in ".3.clt". For kind 1 the name is the
// same for all functions and the number stands in the text part instead.
std::string dictIndexCacheEnding(int kind, int function) {
    if (kind == DictIndexCache::PageOffsets) {
        return ".oft";
    }
    if (kind == DictIndexCache::SetCollation) {
        return ".clt";
    }
    return "." + std::to_string(function) + ".clt";
}

std::string dictIndexCacheFileName(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Seconds and nanoseconds of a file's modification time, or false.
bool dictIndexCacheStat(const std::string &path, struct stat &st) {
    return ::stat(path.c_str(), &st) == 0;
}

// Equal times do not count as older, so a cache stamped at the same instant as its index passes
// the time test.
bool dictIndexCacheOlder(const struct timespec &a, const struct timespec &b) {
    if (a.tv_sec != b.tv_sec) {
        return a.tv_sec < b.tv_sec;
    }
    return a.tv_nsec < b.tv_nsec;
}

// The url of a mapped cache's text part, or false when its header, url
// line or zero byte is missing. textLength receives the text part's size.
bool dictIndexCacheParseText(int kind, const char *data, std::size_t size, std::string &url,
                             std::size_t &textLength, std::string &text) {
    // The search is bounded by size because a mapped file need not contain a zero byte. Its
    // presence is also what makes the strlen in load() stop inside the mapping.
    const void *zero = std::memchr(data, 0, size);
    if (zero == nullptr) {
        return false;
    }
    textLength = static_cast<std::size_t>(static_cast<const char *>(zero) - data);
    text.assign(data, textLength);
    if (textLength < kDictIndexCacheHeaderSize ||
        text.compare(0, kDictIndexCacheHeaderSize, dictIndexCacheHeader(kind)) != 0) {
        return false;
    }
    // The search starts on the header's last line feed, so a url line directly after the header is
    // found.
    const std::size_t at = text.find("\nurl=", kDictIndexCacheHeaderSize - 1);
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t end = text.find('\n', at + 5);
    if (end == std::string::npos) {
        return false;
    }
    url = text.substr(at + 5, end - at - 5);
    return true;
}

std::size_t dictIndexCacheTableOffset(std::size_t textLength) {
    // The zero byte is counted, then the size goes up to the next multiple of four even if it
    // already is one. A text of 47 bytes puts the table at 52, one of 46 at 48. The padding in
    // write() must give the same result.
    return 4 * ((textLength + 1) / 4 + 1);
}

} // namespace

DictIndexCache::~DictIndexCache() {
    release(mapping_);
}

std::string DictIndexCache::firstName(int kind, const std::string &indexPath, int function) {
    return indexPath + dictIndexCacheEnding(kind, function);
}

bool DictIndexCache::sharedName(int kind, const std::string &indexPath, int function, bool create,
                                std::string &name) {
    // Indexes of the same file name from different folders get the same name here; the url check
    // and the numbered names keep them apart.
    const std::string folder = DeviceRoot::dataRoot() + "dict/.cache";
    if (create) {
        const QString qfolder = QFile::decodeName(QByteArray::fromStdString(folder));
        QFileInfo info(qfolder);
        if (!info.exists() && !QDir().mkpath(qfolder)) {
            return false;
        }
        // QFileInfo caches what it found, so without a refresh a folder just created would still
        // look absent.
        info.refresh();
        if (!info.isDir()) {
            return false;
        }
    }
    name = folder + "/" + dictIndexCacheFileName(indexPath) + dictIndexCacheEnding(kind, function);
    return true;
}

std::string DictIndexCache::numberedName(int kind, const std::string &candidate,
                                         const std::string &source, int n, int function) {
    // For the source "words.idx" and n = 2 this gives "words2%.oft" for kind 0, "words2%.clt" for
    // kind 1 and "words2idx%.clt" for kind 2, in the candidate's folder.
    const std::string name = dictIndexCacheFileName(source);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return std::string();
    }
    const std::string folder =
        QFile::encodeName(
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(candidate))).absolutePath())
            .toStdString();
    const std::string stem = name.substr(0, dot);
    const std::string extension = name.substr(dot + 1);
    // The extension finds no place in the name pattern of kinds 0 and 1:
    // those names are folder/stem + n + "%.oft" (or "%.clt").
    (void)function;
    if (kind == FunctionCollation) {
        return folder + "/" + stem + std::to_string(n) + extension + "%.clt";
    }
    return folder + "/" + stem + std::to_string(n) + (kind == PageOffsets ? "%.oft" : "%.clt");
}

std::string DictIndexCache::textPart(int kind, const std::string &indexPath, int function) {
    // This text must stay in step with dictIndexCacheParseText, which expects the url line to end
    // in a line feed, and with the function check in mapCandidate.
    std::string text = dictIndexCacheHeader(kind);
    text += "url=" + indexPath;
    if (kind == SetCollation) {
        text += "\nfunc=" + std::to_string(function);
    }
    text += '\n';
    return text;
}

bool DictIndexCache::mapFile(const std::string &name, Mapping &mapping) {
    // Not through a link, and not waiting on a pipe: only a regular file
    // at the name itself is a cache.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    // The test is made on the open descriptor, so it describes the very file that gets mapped. An
    // empty file is refused because a mapping of length zero fails.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    mapping.fd = fd;
    mapping.size = static_cast<std::size_t>(st.st_size);
    // The time is taken along here for the age test against the index.
    mapping.modified = st.st_mtim;
    void *data = ::mmap(nullptr, mapping.size, PROT_READ, MAP_SHARED, mapping.fd, 0);
    if (data == MAP_FAILED) {
        ::close(mapping.fd);
        mapping = Mapping();
        return false;
    }
    mapping.data = static_cast<const char *>(data);
    return true;
}

void DictIndexCache::release(Mapping &mapping) {
    if (mapping.data != nullptr) {
        ::munmap(const_cast<char *>(mapping.data), mapping.size);
    }
    if (mapping.fd >= 0) {
        ::close(mapping.fd);
    }
    // Resetting to the empty state makes a second release harmless; load() and the destructor rely
    // on that.
    mapping = Mapping();
}

// Tries one name and, when the file there belongs to another index, calls itself with the next
// number. Callers start with n = 2 and depth 0. The walk ends at the first file that cannot be
// mapped or parsed, or that has the right url but fails a later check.
bool DictIndexCache::mapCandidate(const std::string &name, const std::string &source,
                                  const std::string &url, int function, uint32_t tableBytes, int n,
                                  int depth) {
    Mapping mapping;
    if (!mapFile(name, mapping)) {
        return false;
    }
    std::string found;
    std::string text;
    std::size_t textLength = 0;
    if (!dictIndexCacheParseText(kind_, mapping.data, mapping.size, found, textLength, text)) {
        release(mapping);
        return false;
    }
    if (found != url) {
        // Another index's file: the next numbered name in the same folder.
        release(mapping);
        const std::string next = numberedName(kind_, name, source, n, function);
        // The depth limit bounds the recursion: after the first name at most 64 numbered ones are
        // tried, 2 to 65.
        if (next.empty() || depth >= kDictIndexCacheMaxNumbered) {
            return false;
        }
        return mapCandidate(next, source, url, function, tableBytes, n + 1, depth + 1);
    }
    // The name of a kind 1 cache does not show its function, so a table sorted by another function
    // is recognised and refused here.
    if (kind_ == SetCollation) {
        const std::size_t at = text.find("\nfunc=", kDictIndexCacheHeaderSize - 1);
        const std::size_t end = at == std::string::npos ? at : text.find('\n', at + 6);
        if (end == std::string::npos ||
            std::strtol(text.c_str() + at + 6, nullptr, 10) != function) {
            release(mapping);
            return false;
        }
    }
    const std::size_t tableAt = dictIndexCacheTableOffset(textLength);
    struct stat sourceStat;
    // The size must match exactly, so a table for another number of entries or a file cut short is
    // not taken.
    if (mapping.size != tableAt + tableBytes || !dictIndexCacheStat(source, sourceStat) ||
        dictIndexCacheOlder(mapping.modified, sourceStat.st_mtim)) {
        release(mapping);
        return false;
    }
    // The mapping starts on a page boundary and tableAt is a multiple of four, so the words are
    // properly aligned.
    const uint32_t *table = reinterpret_cast<const uint32_t *>(mapping.data + tableAt);
    if (kind_ == PageOffsets) {
        // An index rewritten in the same second as its cache keeps the
        // time test: its table must still increase and end at the index's
        // size.
        const std::size_t words = tableBytes / 4;
        // A valid table has at least a start and an end: for an index of 1000 bytes, 0, 400, 1000
        // passes, while 0, 400, 400, 1000 fails because one step does not increase.
        bool valid =
            words >= 2 && table[0] == 0 &&
            static_cast<uint64_t>(table[words - 1]) == static_cast<uint64_t>(sourceStat.st_size);
        for (std::size_t i = 1; valid && i < words; ++i) {
            valid = table[i] > table[i - 1];
        }
        if (!valid) {
            release(mapping);
            return false;
        }
    }
    // Copying the struct hands over the descriptor and the memory. Mapping has no destructor, so
    // the local copy releases nothing.
    mapping_ = mapping;
    table_ = table;
    return true;
}

bool DictIndexCache::load(const std::string &source, const std::string &url, int function,
                          uint32_t tableBytes) {
    // The old table points into the old mapping, so both are dropped before anything else; after a
    // failed load table() returns null.
    release(mapping_);
    table_ = nullptr;
    if (!mapCandidate(firstName(kind_, url, function), source, url, function, tableBytes, 2, 0)) {
        std::string shared;
        // A load passes false for create, so it does not make the shared folder.
        if (!sharedName(kind_, url, function, false, shared) ||
            !mapCandidate(shared, source, url, function, tableBytes, 2, 0)) {
            return false;
        }
    }
    std::FILE *log = DictBook::loadLog();
    const std::size_t textLength = std::strlen(mapping_.data);
    std::fprintf(log, "strlen(mf->begin()) == %d\n", static_cast<int>(textLength));
    std::fprintf(log, "\t\t strlen(mf->begin()) - offset(%d)==== %d\n",
                 static_cast<int>(textLength % 4), static_cast<int>(textLength - textLength % 4));
    // From here on the method just logs. The text length is rounded down to a multiple of four, 47
    // to 44, so the dump shows the end of the text, the padding and the first table bytes.
    const std::size_t at = textLength - textLength % 4;
    std::fprintf(log, "\t\t ptmp addr === %x \n\n",
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(mapping_.data + at)));
    for (std::size_t i = 0; i < 20 && at + i < mapping_.size; ++i) {
        std::fprintf(log, "\t\t char * ptmp[%d] ==== %02x\n", static_cast<int>(i),
                     static_cast<unsigned char>(mapping_.data[at + i]));
    }
    for (std::size_t i = 0; i < 20 && i < tableBytes / 4; ++i) {
        std::fprintf(log, "wordoffset[%d]is:::::::::::::::::::::::::::::::::::::::::::::::::%04x\n",
                     static_cast<int>(i), table_[i]);
    }
    return true;
}

bool DictIndexCache::chooseWriteName(const std::string &name, const std::string &indexPath, int n,
                                     int function, int depth, std::string &chosen) {
    chosen = name;
    Mapping mapping;
    if (!mapFile(name, mapping)) {
        // A name that cannot be mapped is taken as free. So is one whose file does not parse, or
        // one that already holds this index's cache, which the write then replaces.
        return true;
    }
    std::string url;
    std::string text;
    std::size_t textLength = 0;
    const bool parsed =
        dictIndexCacheParseText(kind_, mapping.data, mapping.size, url, textLength, text);
    release(mapping);
    if (!parsed || url == indexPath) {
        return true;
    }
    // Never replace another index's cache: the next numbered name.
    const std::string next = numberedName(kind_, name, indexPath, n, function);
    if (next.empty() || depth >= kDictIndexCacheMaxNumbered) {
        return false;
    }
    return chooseWriteName(next, indexPath, n + 1, function, depth + 1, chosen);
}

bool DictIndexCache::writeFile(const std::string &name, const std::string &bytes) {
    // A new file renamed over the name, never the name opened for writing:
    // a link planted there is replaced, not written through, and a pipe
    // does not hold the look-up.
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        // A name without a slash is written in the current folder, and one directly under the root
        // keeps "/" as its folder instead of an empty string.
        return KXCacheFile::write(".", "./" + name, bytes.data(), bytes.size());
    }
    return KXCacheFile::write(slash == 0 ? std::string("/") : name.substr(0, slash), name,
                              bytes.data(), bytes.size());
}

bool DictIndexCache::write(const std::string &indexPath, int function, const uint32_t *table,
                           uint32_t words) {
    std::string bytes = textPart(kind_, indexPath, function);
    bytes += '\0';
    // One to four zero bytes, never none: with 48 bytes so far, four are added and the table
    // starts at 52, where dictIndexCacheTableOffset expects it.
    bytes.append(4 - bytes.size() % 4, '\0');
    bytes.append(reinterpret_cast<const char *>(table), std::size_t(words) * 4);
    std::string chosen;
    // The shared folder is used both when no name beside the index is free and when the write
    // there fails, as in a read-only folder.
    if (!chooseWriteName(firstName(kind_, indexPath, function), indexPath, 2, function, 0,
                         chosen) ||
        !writeFile(chosen, bytes)) {
        std::string shared;
        if (!sharedName(kind_, indexPath, function, true, shared) ||
            !chooseWriteName(shared, indexPath, 2, function, 0, chosen) ||
            !writeFile(chosen, bytes)) {
            return false;
        }
    }
    writtenName_ = chosen;
    std::fprintf(DictBook::loadLog(), "Save cache file: %s\n", writtenName_.c_str());
    return true;
}
