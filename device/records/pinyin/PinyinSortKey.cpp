#include "PinyinSortKey.h"

#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <string>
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

QByteArray PinyinSortKey::makePinyinKey(const QByteArray &gbk) {
    QByteArray key;
    key.reserve(std::min(MaxKeyBytes, gbk.size() * 3));
    const int size = gbk.size();
    for (int i = 0; i < size && key.size() < MaxKeyBytes;) {
        const unsigned char b = static_cast<unsigned char>(gbk[i]);
        const unsigned char n = i + 1 < size ? static_cast<unsigned char>(gbk[i + 1]) : 0;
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
            key += pinyinSyllableOf(b * 100 + n - 16160);
            i += 2;
        } else {
            i += 1;
        }
    }
    key.truncate(MaxKeyBytes);
    return key;
}

QByteArray PinyinSortKey::keyOfName(const QString &name) {
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    return makePinyinKey(gbk != nullptr ? gbk->fromUnicode(name) : name.toLatin1());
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
    // Each entry's sort string once: its key, "_" and its position. Every
    // sort string differs, so the order does not depend on the sort.
    std::vector<std::string> sortStrings(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        const QString &entry = nameList.at(p);
        const QString name =
            lastPartOnly ? entry.mid(entry.lastIndexOf(QLatin1Char('/')) + 1) : entry;
        const QByteArray key = keyOfName(name);
        std::string &s = sortStrings[static_cast<size_t>(p)];
        s.reserve(static_cast<size_t>(key.size()) + 8);
        s.assign(key.constData(), static_cast<size_t>(key.size()));
        s += '_';
        s += std::to_string(p);
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        order[static_cast<size_t>(p)] = p;
    }
    std::sort(order.begin(), order.end(), [&sortStrings](int a, int b) {
        return sortStrings[static_cast<size_t>(a)] < sortStrings[static_cast<size_t>(b)];
    });
    const QStringList copy = nameList;
    nameList.clear();
    nameList.reserve(count);
    positionList.reserve(count);
    for (int p : order) {
        positionList.append(QString::number(p));
        nameList.append(copy.at(p));
    }
}
