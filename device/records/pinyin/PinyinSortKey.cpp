#include "PinyinSortKey.h"

#include <QTextCodec>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PinyinSyllableTable.h"

const char *PinyinSortKey::pinyinSyllableOf(int code) {
    using namespace PinyinSyllableTable;
    if (code >= 1601 && code <= 5589) {
        const Run *end = level1 + sizeof level1 / sizeof level1[0];
        const Run *run = std::upper_bound(level1, end, code,
                                          [](int value, const Run &r) { return value < r.first; });
        if (run != level1 && code <= (run - 1)->last) {
            return syllables[(run - 1)->syllable];
        }
        return "?";
    }
    if (code >= 5601 && code <= 8794 && code % 100 >= 1 && code % 100 <= 94) {
        const int index = (code / 100 - 56) * 94 + code % 100 - 1;
        const uint16_t syllable = level2[index];
        return syllable == 0xFFFF ? "?" : syllables[syllable];
    }
    return "?";
}

namespace {

// Appends the key of the GBK bytes to `key` (which holds at most
// MaxKeyBytes bytes after it).
void pinyinAppendKey(const unsigned char *gbk, int size, std::string &key) {
    const std::size_t limit = PinyinSortKey::MaxKeyBytes;
    for (int i = 0; i < size && key.size() < limit;) {
        const unsigned char b = gbk[i];
        const unsigned char n = i + 1 < size ? gbk[i + 1] : 0;
        if (b == 0) {
            break;
        }
        if (b < 0x80) {
            key += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
            i += 1;
        } else if (b >= 0xA1 && b <= 0xAF) {
            key += static_cast<char>(b);
            if (n != 0) {
                key += static_cast<char>(n);
            }
            i += 2;
        } else if (b >= 0xB0 && n >= 0xA1) {
            key += PinyinSortKey::pinyinSyllableOf(b * 100 + n - 16160);
            i += 2;
        } else {
            i += 1;
        }
    }
    if (key.size() > limit) {
        key.resize(limit);
    }
}

// The key of the name's characters. An ASCII name is its own GBK form and
// is keyed without the converter; any other goes through the sort's one
// GBK encoder, which keeps its converter from name to name. A name ending
// in a high surrogate is converted on its own: the encoder would hold that
// half back and join it to the next name's first character.
void pinyinKeyOfChars(const QChar *chars, int length, const QTextCodec *gbk, QTextEncoder *encoder,
                      std::string &key) {
    key.clear();
    int ascii = 0;
    while (ascii < length && chars[ascii].unicode() < 0x80) {
        ++ascii;
    }
    if (ascii == length || gbk == nullptr) {
        if (ascii == length) {
            int n = 0;
            while (n < length && n < PinyinSortKey::MaxKeyBytes && chars[n].unicode() != 0) {
                ++n;
            }
            key.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const ushort c = chars[i].unicode();
                key[static_cast<std::size_t>(i)] =
                    static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
            }
            return;
        }
        const QByteArray latin = QString(chars, length).toLatin1();
        pinyinAppendKey(reinterpret_cast<const unsigned char *>(latin.constData()), latin.size(),
                        key);
        return;
    }
    const QByteArray bytes = encoder != nullptr && !chars[length - 1].isHighSurrogate()
                                 ? encoder->fromUnicode(chars, length)
                                 : gbk->fromUnicode(chars, length);
    pinyinAppendKey(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), key);
}

const QTextCodec *pinyinGbkCodec() {
    static const QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    return gbk;
}

// Writes the decimal digits of a position (not negative).
void pinyinAppendPosition(std::string &s, int p) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + p % 10);
        p /= 10;
    } while (p > 0);
    while (n > 0) {
        s += digits[--n];
    }
}

// The first eight bytes of a sort string as a number that orders as the
// bytes do; the sort strings hold no zero byte, so a shorter one (padded
// with zeros) still sorts first.
std::uint64_t pinyinPrefixOf(const std::string &s) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix = (prefix << 8) | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
    }
    return prefix;
}

} // namespace

QByteArray PinyinSortKey::makePinyinKey(const QByteArray &gbk) {
    std::string key;
    key.reserve(static_cast<std::size_t>(std::min(MaxKeyBytes, gbk.size() * 3)));
    pinyinAppendKey(reinterpret_cast<const unsigned char *>(gbk.constData()), gbk.size(), key);
    return QByteArray(key.data(), static_cast<int>(key.size()));
}

QByteArray PinyinSortKey::keyOfName(const QString &name) {
    std::string key;
    pinyinKeyOfChars(name.constData(), name.size(), pinyinGbkCodec(), nullptr, key);
    return QByteArray(key.data(), static_cast<int>(key.size()));
}

void PinyinSortKey::sortFileListByPinyin(QStringList &nameList, QStringList &positionList) {
    sortByPinyin(nameList, positionList, true);
}

void PinyinSortKey::sortListByPinyin(QStringList &nameList, QStringList &positionList) {
    sortByPinyin(nameList, positionList, false);
}

void PinyinSortKey::sortByPinyin(QStringList &nameList, QStringList &positionList,
                                 bool lastPartOnly) {
    positionList.clear();
    const int count = nameList.size();
    const QTextCodec *const gbk = pinyinGbkCodec();
    std::unique_ptr<QTextEncoder> encoder(gbk != nullptr ? gbk->makeEncoder() : nullptr);
    // Each entry's sort string once: its key, "_" and its position. Every
    // sort string differs, so the order does not depend on the sort. The
    // comparisons look at the strings' first eight bytes as one number and
    // at the rest only where those agree.
    struct Entry {
        std::uint64_t prefix;
        int position;
    };
    // The sort strings lie one after the other in one buffer.
    std::string strings;
    strings.reserve(static_cast<size_t>(count) * 24);
    std::vector<std::uint32_t> startOf(static_cast<size_t>(count) + 1);
    std::vector<Entry> order(static_cast<size_t>(count));
    std::string s;
    for (int p = 0; p < count; ++p) {
        const QString &entry = nameList.at(p);
        const int start = lastPartOnly ? entry.lastIndexOf(QLatin1Char('/')) + 1 : 0;
        pinyinKeyOfChars(entry.constData() + start, entry.size() - start, gbk, encoder.get(), s);
        s += '_';
        pinyinAppendPosition(s, p);
        startOf[static_cast<size_t>(p)] = static_cast<std::uint32_t>(strings.size());
        strings += s;
        order[static_cast<size_t>(p)] = Entry{pinyinPrefixOf(s), p};
    }
    startOf[static_cast<size_t>(count)] = static_cast<std::uint32_t>(strings.size());
    const char *const text = strings.data();
    std::sort(order.begin(), order.end(), [text, &startOf](const Entry &a, const Entry &b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        const auto i = static_cast<size_t>(a.position);
        const auto j = static_cast<size_t>(b.position);
        const std::size_t lengthA = startOf[i + 1] - startOf[i];
        const std::size_t lengthB = startOf[j + 1] - startOf[j];
        const int c = std::memcmp(text + startOf[i], text + startOf[j], std::min(lengthA, lengthB));
        return c != 0 ? c < 0 : lengthA < lengthB;
    });
    // The entries are swapped into their new places: the list's append
    // takes no rvalue, and a copy would count every name up and down.
    QStringList sorted;
    sorted.reserve(count);
    positionList.reserve(count);
    for (const Entry &e : order) {
        positionList.append(QString::number(e.position));
        sorted.append(QString());
        sorted.last().swap(nameList[e.position]);
    }
    nameList = std::move(sorted);
}
