/*
 * Looks up the characters for typed pinyin, and those that may follow a chosen character, in
 * binary tables. handleKey() edits the letters or moves the page; searchPinyin() or getLianXiang()
 * sets listStart, and a page goes out through sendCandidate. listStart is an offset into pinyin.mb
 * for pinyin but into lianxiang.bin for associations, so the assoc flag that comes with a key must
 * match the last lookup. File reads go through readAt(), and a failed one ends in an empty result.
 */
#include "PinYinIM.h"

#include "DialogResources.h"

#include <QTextCodec>

#include <cstring>

// Eight on the first page and seven on later ones, where the input method gives slot 1 to the up
// arrow.
int CandidatePageSize = 8;

namespace {

const int pinyinMaxLetters = 6;
const int pinyinRecordSize = 8;
const int pinyinFirstPage = 8;
const int pinyinLaterPage = 7;
// The two-character word for association, GBK-coded.
const char pinyinAssociationTitle[] = "\xC1\xAA\xCF\xEB";

// Case-insensitive order of two ASCII letter strings.
int pinyinCompare(const QByteArray &a, const QByteArray &b) {
    return qstricmp(a.constData(), b.constData());
}

} // namespace

PinYinIM::PinYinIM(QObject *parent) : PinYinIM(QStringLiteral(":/image"), parent) {}

PinYinIM::PinYinIM(const QString &folder, QObject *parent)
    : QObject(parent), pinyinFile(folder + QStringLiteral("/pinyin.mb")),
      assocBin(folder + QStringLiteral("/lianxiang.bin")),
      assocIdx(folder + QStringLiteral("/lianxiang.idx")),
      gbkCodec(QTextCodec::codecForName("GBK")) {
    // Comes before the opens, since the default folder lies in the compiled-in resources.
    ensureDialogResources();
    // Unbuffered: every read is a few bytes at a new place, and a buffer
    // would be refilled whole at each of them.
    if (pinyinFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
        assocIdx.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        assocBin.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // A compiled-in table maps to where it already lies in the program:
    // nothing is copied. A table that does not map is read piece by piece.
    if (folder.startsWith(QLatin1Char(':'))) {
        pinyinBytes = pinyinFile.isOpen() ? pinyinFile.map(0, pinyinFile.size()) : nullptr;
        assocIdxBytes = assocIdx.isOpen() ? assocIdx.map(0, assocIdx.size()) : nullptr;
        assocBinBytes = assocBin.isOpen() ? assocBin.map(0, assocBin.size()) : nullptr;
    }
}

PinYinIM::~PinYinIM() = default;

// The range is tested against size minus count, so a large position cannot overflow a sum. A
// closed file or a range past the end gives false.
bool PinYinIM::readAt(QFile &file, char *buffer, qint64 position, qint64 count) {
    if (!file.isOpen() || position < 0 || count < 0 || position > file.size() - count) {
        return false;
    }
    if (const uchar *bytes = mapped(file)) {
        std::memcpy(buffer, bytes + position, size_t(count));
        return true;
    }
    return file.seek(position) && file.read(buffer, count) == count;
}

const uchar *PinYinIM::mapped(QFile &file) {
    if (&file == &pinyinFile) {
        return pinyinBytes;
    }
    return &file == &assocBin ? assocBinBytes : assocIdxBytes;
}

// Low byte first: the bytes 0x34 0x12 give 0x1234. A failed read gives 0 with ok false.
int PinYinIM::readU16(QFile &file, qint64 position, bool *ok) {
    unsigned char bytes[2];
    *ok = readAt(file, reinterpret_cast<char *>(bytes), position, 2);
    return *ok ? bytes[0] | (bytes[1] << 8) : 0;
}

// For example, 400 records need 2 + 401 * 8 = 3210 bytes; a shorter file counts as having no
// records.
int PinYinIM::recordCount() {
    bool ok = false;
    const int n = readU16(pinyinFile, 0, &ok);
    // The records and the end record must lie inside the file.
    if (!ok || 2 + qint64(n + 1) * pinyinRecordSize > pinyinFile.size()) {
        return 0;
    }
    return n;
}

// Binary search for the first record that begins with typed; an exact match ends it early. The
// records must be sorted without regard to case. A longer record with that prefix sorts after
// typed, so the search goes on to its left: "zh" moves from "zhang" towards "zha". Sets listStart
// and returns the number of characters in the list, or 0.
int PinYinIM::searchPinyin(QByteArray &typed) {
    const int n = recordCount();
    int low = 0;
    int high = n - 1;
    int best = -1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        // Six letters at most, plus a byte that stays zero and ends the string when all six are
        // used.
        char raw[7] = {};
        if (!readAt(pinyinFile, raw, 2 + qint64(mid) * pinyinRecordSize, 6)) {
            return 0;
        }
        const QByteArray record(raw);
        if (record.size() >= typed.size() &&
            qstrnicmp(record.constData(), typed.constData(), uint(typed.size())) == 0 &&
            (best < 0 || best > mid)) {
            best = mid;
        }
        const int order = pinyinCompare(typed, record);
        if (order == 0) {
            best = mid;
            break;
        }
        if (order < 0) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    if (best < 0) {
        return 0;
    }
    bool ok = false;
    listStart = readU16(pinyinFile, 2 + qint64(best) * pinyinRecordSize + 6, &ok);
    return ok ? countFrom(listStart) : 0;
}

int PinYinIM::countFrom(qint64 position) {
    // Read a piece at a time: a list is a few hundred bytes at most.
    int count = 0;
    char piece[128];
    while (position < pinyinFile.size()) {
        const qint64 size = qMin<qint64>(sizeof(piece), pinyinFile.size() - position);
        if (!readAt(pinyinFile, piece, position, size)) {
            return 0;
        }
        qint64 i = 0;
        while (i < size) {
            const unsigned char byte = static_cast<unsigned char>(piece[i]);
            if (byte == 0) {
                return count;
            }
            // No GBK pair contains 0xFF, so it can be told apart as filler.
            if (byte == 0xFF) {
                ++i;
                continue;
            }
            ++count;
            i += 2;
        }
        // i passes the end of the piece by one when a pair straddles it: a lead byte at 127 gives
        // 129, and the next piece starts after the pair.
        position += i;
    }
    return 0; // a list without its end byte gives nothing
}

QByteArray PinYinIM::listBytes(qint64 position, int skip, int count) {
    // The page in one piece when the list holds no filler bytes before it.
    QByteArray piece(2 * (skip + count), '\0');
    if (!readAt(pinyinFile, piece.data(), position, piece.size())) {
        return QByteArray();
    }
    if (!piece.contains('\xFF')) {
        // A zero at an even offset is the list's end byte: the list stops before the page is full,
        // and nothing is returned.
        return piece.indexOf('\0') >= 0 && piece.indexOf('\0') % 2 == 0 ? QByteArray()
                                                                        : piece.mid(2 * skip);
    }
    QByteArray out;
    char pair[2];
    while (out.size() < 2 * count) {
        if (!readAt(pinyinFile, pair, position, 1)) {
            return QByteArray();
        }
        if (static_cast<unsigned char>(pair[0]) == 0xFF) {
            ++position;
            continue;
        }
        if (pair[0] == 0 || !readAt(pinyinFile, pair, position, 2)) {
            return QByteArray();
        }
        position += 2;
        if (skip > 0) {
            --skip;
            continue;
        }
        out.append(pair, 2);
    }
    return out;
}

void PinYinIM::handleKey(int key, bool assoc) {
    if (key >= 'a' && key <= 'z') {
        appendLetter(char(key));
    } else if (key == Qt::Key_Backspace) {
        deleteLetter(assoc);
    } else if (key == Qt::Key_Back) {
        if (firstShown == 0) {
            return;
        }
        // Pages start at 0, 8, 15, 22. From 15 with size 7, 15 > 8 leads back to 8; from 8 the
        // test fails, and the first page returns with its size of 8.
        if (firstShown > CandidatePageSize + 1) {
            firstShown -= CandidatePageSize;
        } else {
            firstShown = 0;
            CandidatePageSize = pinyinFirstPage;
        }
        showPage(assoc);
    } else if (key == Qt::Key_Forward) {
        if (total <= firstShown + CandidatePageSize) {
            return;
        }
        // The step uses the size of the page being left, so it comes before the size changes to 7:
        // 0 + 8 = 8, then 8 + 7 = 15.
        firstShown += CandidatePageSize;
        CandidatePageSize = pinyinLaterPage;
        showPage(assoc);
    } else {
        emit unhandleKey(key);
    }
}

void PinYinIM::appendLetter(char letter) {
    if (letters.size() >= pinyinMaxLetters) {
        return;
    }
    letters.append(letter);
    CandidatePageSize = pinyinFirstPage;
    const int n = searchPinyin(letters);
    // The letter stays even without a match, so the bar shows it and key 3 can delete it.
    if (n == 0) {
        sendEmpty(QString::fromLatin1(letters));
        return;
    }
    firstShown = 0;
    total = n;
    getDspStringList();
}

void PinYinIM::deleteLetter(bool assoc) {
    if (letters.isEmpty() || assoc) {
        emit unhandleKey(Qt::Key_Backspace);
        return;
    }
    letters.chop(1);
    CandidatePageSize = pinyinFirstPage;
    firstShown = 0;
    if (letters.isEmpty()) {
        total = 0;
        sendEmpty(QString());
        return;
    }
    total = searchPinyin(letters);
    getDspStringList();
}

void PinYinIM::sendEmpty(const QString &title) {
    candidates.clear();
    emit sendCandidate(0, 0, CandidatePageSize, title, candidates);
}

void PinYinIM::showPage(bool assoc) {
    if (assoc) {
        showLianXiangPage();
    } else {
        getDspStringList();
    }
}

namespace {

int pinyinPageCount(int total, int first) {
    // A list shorter than a page has no second page, so first is 0 here. Otherwise the rest
    // counts: 20 candidates from 15 on give 5.
    if (total < CandidatePageSize) {
        return total;
    }
    return qMin(total - first, CandidatePageSize);
}

QStringList pinyinSplit(QTextCodec *codec, const QByteArray &bytes) {
    QStringList out;
    if (codec == nullptr) {
        return out;
    }
    const QString text = codec->toUnicode(bytes);
    for (const QChar c : text) {
        // A GBK pair decodes to one QChar, so each one is a candidate of its own.
        out << QString(c);
    }
    return out;
}

} // namespace

void PinYinIM::getDspStringList() {
    // A total of 0 passes, so an empty page is sent and the old candidates leave the slots.
    if (firstShown < 0 || (firstShown > total - 1 && total >= 1)) {
        return;
    }
    const int n = pinyinPageCount(total, firstShown);
    candidates = pinyinSplit(gbkCodec, n > 0 ? listBytes(listStart, firstShown, n) : QByteArray());
    emit sendCandidate(firstShown, total, CandidatePageSize, QString::fromLatin1(letters),
                       candidates);
}

void PinYinIM::getLianXiang(const QString &text) {
    const QByteArray key = gbkCodec != nullptr ? gbkCodec->fromUnicode(text) : QByteArray();
    // Reset before the search, because dspCandidata() reads firstShown and a miss must not leave
    // the old page behind.
    firstShown = 0;
    total = 0;
    letters.clear();
    CandidatePageSize = pinyinFirstPage;

    // The index's last entry is the end marker, never a record.
    const int records = assocIdx.isOpen() ? int(assocIdx.size() / 2) - 1 : 0;
    int low = 0;
    int high = records - 1;
    int found = -1;
    while (!key.isEmpty() && low <= high) {
        const int mid = (low + high) / 2;
        bool ok = false;
        const int offset = readU16(assocIdx, qint64(mid) * 2, &ok);
        char recordKey[3] = {};
        if (!ok || !readAt(assocBin, recordKey, offset, 2)) {
            break;
        }
        // Relies on the index being sorted by key bytes. Text longer than one two-byte character
        // matches no record.
        const int order = qstrcmp(key.constData(), recordKey);
        if (order == 0) {
            found = offset;
            break;
        }
        if (order < 0) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    unsigned char length = 0;
    if (found < 0 || !readAt(assocBin, reinterpret_cast<char *>(&length), found + 2, 1) ||
        found + 3 + qint64(length) > assocBin.size()) {
        sendEmpty(QString());
        return;
    }
    // A record is a two-byte key, a length byte and the characters: found 100 with length 12 gives
    // listStart 103 and total 6.
    listStart = found + 3;
    total = length / 2;
    showLianXiangPage();
}

void PinYinIM::showLianXiangPage() {
    const int n = pinyinPageCount(total, firstShown);
    QByteArray bytes(qMax(n, 0) * 2, '\0');
    if (n <= 0 ||
        !readAt(assocBin, bytes.data(), listStart + 2 * qint64(firstShown), bytes.size())) {
        bytes.clear();
    }
    candidates = pinyinSplit(gbkCodec, bytes);
    letters.clear();
    // A title that is not empty keeps dspCandidata() from ending the association.
    const QString title =
        gbkCodec != nullptr ? gbkCodec->toUnicode(pinyinAssociationTitle) : QString();
    emit sendCandidate(firstShown, total, CandidatePageSize, title, candidates);
}
