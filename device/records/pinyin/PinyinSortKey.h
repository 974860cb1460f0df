#ifndef PINYINSORTKEY_H
#define PINYINSORTKEY_H

#include <QByteArray>
#include <QStringList>

// The pinyin order of names: a Chinese character sorts by the Mandarin
// syllable of its reading, a Latin letter by itself with case ignored.
// The key of a name is built from its GBK bytes: ASCII as it stands (capital
// letters made small), each GB2312 Chinese character as its syllable in
// capitals, a GB2312 symbol as its two raw bytes.
class PinyinSortKey {
public:
    static constexpr int MaxKeyBytes = 255;

    // The syllable of a GB2312 zone/position code (zone * 100 + position),
    // "?" when the table has none.
    static const char *pinyinSyllableOf(int code);
    // The key of a GBK byte string (cut at 255 bytes).
    static QByteArray makePinyinKey(const QByteArray &gbk);
    // The key of a name (its GBK form).
    static QByteArray keyOfName(const QString &name);
    // Sorts the entries by the key of their part after the last "/";
    // positions gets each new place's former position as decimal text.
    static void sortFileListByPinyin(QStringList &nameList, QStringList &positionList);
    // The same with the key of the whole entry.
    static void sortListByPinyin(QStringList &nameList, QStringList &positionList);

private:
    static void sortByPinyin(QStringList &nameList, QStringList &positionList, bool lastPartOnly);
};

#endif // PINYINSORTKEY_H
