#include "DictSynonyms.h"

#include <QFile>

#include "DictIndex.h"

bool DictSynonyms::parse(const std::string &data, long wordcount, int32_t indexSize) {
    entries_.clear();
    // An entry takes at least 5 bytes: no count beyond that is believed.
    if (wordcount <= 0 || static_cast<unsigned long>(wordcount) > data.size() / 5 ||
        data.size() > UINT32_MAX) {
        return false;
    }
    data_ = data;
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(wordcount));
    std::size_t at = 0;
    for (long i = 0; i < wordcount; ++i) {
        const std::size_t keyAt = at;
        const char *numbers = dictEntryNumbers(data_, at, 4);
        if (numbers == nullptr || dictBigEndian32(numbers) >= static_cast<uint32_t>(indexSize)) {
            return false;
        }
        entries.push_back(
            Entry{static_cast<uint32_t>(keyAt), static_cast<int32_t>(dictBigEndian32(numbers))});
    }
    if (at != data_.size()) {
        return false;
    }
    entries_.swap(entries);
    return true;
}

bool DictSynonyms::load(const std::string &path, long wordcount, int32_t indexSize) {
    QFile file(QString::fromLatin1(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    return parse(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), wordcount,
                 indexSize);
}

bool DictSynonyms::lookup(const char *word, int32_t &position) const {
    int32_t low = 0;
    int32_t high = size() - 1;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const int c = dictIndexCompare(word, key(middle));
        if (c == 0) {
            position = middle;
            return true;
        }
        if (c > 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return false;
}
