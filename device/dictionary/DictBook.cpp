#include "DictBook.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "DictIfo.h"

namespace {

// A path is the file system's bytes: named to the toolkit through its
// file-name codec, never as Latin-1 text (whose letters would go to the
// file system as UTF-8, another name).
bool dictBookExists(const std::string &path) {
    return QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(path)));
}

bool dictBookIsUpper(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xDE);
}

void dictBookPutBigEndian(std::string &out, uint32_t value) {
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

std::FILE *dictBookLoadLog = nullptr;

} // namespace

void DictBook::setLoadLog(std::FILE *stream) {
    dictBookLoadLog = stream;
}

std::FILE *DictBook::loadLog() {
    return dictBookLoadLog != nullptr ? dictBookLoadLog : stdout;
}

bool DictBook::load(const std::string &ifoPath, bool writeCacheFiles) {
    DictIfoRecord ifo;
    if (!readDictIfo(ifo, ifoPath, false) || ifo.wordcount == 0) {
        return false;
    }
    ifoPath_ = ifoPath;
    bookname_ = ifo.bookname;
    sametypesequence_ = ifo.sametypesequence;
    if (ifoPath.size() < 3) {
        return false;
    }
    const std::string base = ifoPath.substr(0, ifoPath.size() - 3);
    const std::string dataPath =
        dictBookExists(base + "dict.dz") ? base + "dict.dz" : base + "dict";
    if (!data_.open(dataPath)) {
        return false;
    }
    const std::string indexPath = dictBookExists(base + "idx.gz") ? base + "idx.gz" : base + "idx";
    if (!index_.load(indexPath, ifo.wordcount, ifo.idxfilesize, writeCacheFiles)) {
        return false;
    }
    // A missing synonym file is no error; a damaged one fails the load.
    if (ifo.synwordcount != 0 && dictBookExists(base + "syn")) {
        if (!synonyms_.load(base + "syn", ifo.synwordcount, index_.size(), writeCacheFiles)) {
            return false;
        }
        hasSynonyms_ = true;
    }
    // Resources never fail the load.
    const std::string folder =
        QFile::encodeName(
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(ifoPath))).absolutePath())
            .toStdString();
    if (dictBookExists(folder + "/res") || dictBookExists(folder + "/res.rifo")) {
        storage_.reset(new DictResourceStorage);
        if (storage_->attach(folder)) {
            storage_.reset();
        }
    }
    std::fprintf(loadLog(), "bookname: %s , wordcount %u\n", bookname_.c_str(),
                 static_cast<unsigned>(ifo.wordcount));
    return true;
}

bool DictBook::rebuildRecord(const std::string &types, const std::string &stored,
                             std::string &fields) {
    std::string out;
    if (!appendRebuiltRecord(types, stored, out)) {
        return false;
    }
    fields.swap(out);
    return true;
}

bool DictBook::appendRebuiltRecord(const std::string &types, const std::string &stored,
                                   std::string &out) {
    std::size_t at = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        const unsigned char type = static_cast<unsigned char>(types[t]);
        const bool last = t + 1 == types.size();
        out += static_cast<char>(type);
        if (dictBookIsUpper(type)) {
            uint32_t length = 0;
            if (last) {
                length = static_cast<uint32_t>(stored.size() - at);
            } else {
                if (stored.size() - at < 4) {
                    return false;
                }
                length = dictBigEndian32(&stored[at]);
                at += 4;
                if (stored.size() - at < length) {
                    return false;
                }
            }
            dictBookPutBigEndian(out, length);
            out.append(stored, at, length);
            at += length;
        } else if (last) {
            out.append(stored, at, std::string::npos);
            out += '\0';
            at = stored.size();
        } else {
            const std::size_t nul = stored.find('\0', at);
            if (nul == std::string::npos) {
                return false;
            }
            out.append(stored, at, nul + 1 - at);
            at = nul + 1;
        }
    }
    return true;
}

bool DictBook::record(int32_t position, std::string &out, DictLookupBudget &budget) {
    if (position < 0 || position >= index_.size()) {
        return false;
    }
    uint32_t offset = 0;
    uint32_t size = 0;
    if (!index_.record(position, offset, size)) {
        return false;
    }
    // A word looked up again, or its neighbours paged back and forth, read
    // nothing: the last ten records stay. A slot answers only for its own
    // offset and size, so two entries sharing an offset never mix.
    for (const CachedRecord &cached : records_) {
        if (cached.used && cached.offset == offset && cached.size == size) {
            if (!budget.take(cached.delivered.size())) {
                return false;
            }
            out = cached.delivered;
            return true;
        }
    }
    // Its stated size, before a byte of it is read or inflated; rebuilt
    // from sametypesequence it grows by a type letter and a terminator a
    // field at most, which the markup's count then covers.
    if (!budget.take(size)) {
        return false;
    }
    // Built once in the spare buffer behind its 4-byte count, given to the
    // caller as one copy, and kept by swapping buffers with the slot it
    // replaces.
    if (!data_.read(offset, size, stored_)) {
        return false;
    }
    spare_.assign(4, '\0');
    if (sametypesequence_.empty()) {
        spare_ += stored_;
    } else if (!appendRebuiltRecord(sametypesequence_, stored_, spare_)) {
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(spare_.size() - 4);
    std::memcpy(&spare_[0], &count, 4);
    out = spare_;
    ++recordReads_;
    if (spare_.size() > kCachedRecordBytes) {
        // Neither kept nor its buffers: the next record starts small again.
        std::string().swap(spare_);
        std::string().swap(stored_);
        return true;
    }
    CachedRecord &slot = records_[nextRecord_];
    slot.used = true;
    slot.offset = offset;
    slot.size = size;
    slot.delivered.swap(spare_);
    nextRecord_ = (nextRecord_ + 1) % kCachedRecords;
    return true;
}

bool DictBook::recordContainsWords(int32_t position, const std::vector<std::string> &words) {
    std::string fields;
    if (!record(position, fields)) {
        return false;
    }
    std::vector<bool> seen(words.size(), false);
    std::size_t left = words.size();
    std::size_t at = 4;
    while (at < fields.size() && left > 0) {
        const unsigned char type = static_cast<unsigned char>(fields[at]);
        std::size_t begin = at + 1;
        std::size_t end = 0;
        if (dictBookIsUpper(type)) {
            if (fields.size() - begin < 4) {
                return false;
            }
            const uint32_t length = dictBigEndian32(&fields[begin]);
            begin += 4;
            if (fields.size() - begin < length) {
                return false;
            }
            end = begin + length;
        } else {
            end = fields.find('\0', begin);
            if (end == std::string::npos) {
                end = fields.size();
            }
        }
        if (std::strchr("ghklmtwxy", static_cast<char>(type)) != nullptr && type != 0) {
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (!seen[i] && std::search(fields.begin() + static_cast<std::ptrdiff_t>(begin),
                                            fields.begin() + static_cast<std::ptrdiff_t>(end),
                                            words[i].begin(), words[i].end()) !=
                                    fields.begin() + static_cast<std::ptrdiff_t>(end)) {
                    seen[i] = true;
                    --left;
                }
            }
        }
        at = dictBookIsUpper(type) ? end : end + 1;
    }
    return left == 0;
}
