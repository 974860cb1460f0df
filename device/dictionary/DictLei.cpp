/*
 * Looks a word up in a set of dictionaries and builds one marked-up text from the entries found.
 * lookupWord strips delimiters, asks each book for the exact key and, if none has it, tries
 * similar forms through lookupSimilarWord. buildResult then reads the records at the chosen
 * positions and appendWordData converts their typed fields. The result and record buffers are
 * members reused from one look-up to the next, and one budget covers all books of a look-up. When
 * nothing can be shown, the word itself is the result.
 */
#include "DictLei.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "DeviceRoot.h"

namespace {

// The apostrophe is among them, so "don't" is looked up as "dont".
const char16_t kDictLeiDelimiters[] = {u',',   u'.',   u':',   u'\'',  u'"',   u')',   u'}',
                                       u']',   u'!',   u'>',   0xFF0C, 0x3002, 0xFF1A, 0x2019,
                                       0x201C, 0xFF09, 0xFF01, 0x300B, 0x3001};

bool dictLeiTry(const DictIndex &index, const std::string &word, int32_t &found,
                int32_t &suggestion) {
    int32_t position = 0;
    // found changes on a hit alone, so a failed try keeps the caller's position; suggestion is
    // passed to the index and may change either way.
    if (index.lookup(word.c_str(), position, suggestion)) {
        found = position;
        return true;
    }
    return false;
}

bool dictLeiEndsWith(const std::string &word, const char *suffix) {
    const std::size_t n = std::strlen(suffix);
    return word.size() >= n && word.compare(word.size() - n, n, suffix) == 0;
}

// The length that a UTF-8 lead byte announces. A stray continuation byte counts as one, and the
// caller limits the result to the word's size.
std::size_t dictLeiSequenceLength(unsigned char lead) {
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    if (lead < 0xFC)
        return 5;
    if (lead < 0xFE)
        return 6;
    return 1;
}

// "<t>", "</t>" and "<br>" as "[", "]" and a carriage return, in one pass
// in place (what they become is shorter and holds none of them, so this is
// the same as replacing each in turn), in text from from on; most entries
// hold none.
void dictLeiReplaceTags(QString &text, int from) {
    const int first = text.indexOf(QLatin1Char('<'), from);
    if (first < 0) {
        return;
    }
    // The write place w never passes the read place r, as every replacement is shorter than its
    // tag, so one buffer serves both.
    QChar *s = text.data();
    const int n = text.size();
    int w = first;
    for (int r = first; r < n;) {
        if (s[r] == QLatin1Char('<')) {
            // The bound check lets a tag cut off by the end of the text be copied as it is. The
            // match is case-sensitive.
            const auto at = [&](int k, char c) { return r + k < n && s[r + k] == QLatin1Char(c); };
            if (at(1, 't') && at(2, '>')) {
                s[w++] = QLatin1Char('[');
                r += 3;
                continue;
            }
            if (at(1, '/') && at(2, 't') && at(3, '>')) {
                s[w++] = QLatin1Char(']');
                r += 4;
                continue;
            }
            if (at(1, 'b') && at(2, 'r') && at(3, '>')) {
                s[w++] = QLatin1Char('\r');
                r += 4;
                continue;
            }
        }
        s[w++] = s[r++];
    }
    text.truncate(w);
}

// UTF-8 text appended to into: ASCII, as most entries are, widened in
// place; anything else through the toolkit's decoder.
void dictLeiAppendUtf8(QString &into, const char *text, int length) {
    for (int i = 0; i < length; ++i) {
        // A single byte outside ASCII sends the whole text to the decoder. Nothing has been
        // appended by then, so no part comes twice.
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            into += QString::fromUtf8(text, length);
            return;
        }
    }
    const int at = into.size();
    into.resize(at + length);
    QChar *out = into.data() + at;
    for (int i = 0; i < length; ++i) {
        out[i] = QLatin1Char(text[i]);
    }
}

} // namespace

DictLei::DictLei(QObject *parent)
    : DictLei(QString::fromStdString(DeviceRoot::dataRoot() + "dict/ec"), parent) {}

DictLei::DictLei(const QString &folder, QObject *parent) : QObject(parent) {
    loadDictionaries(folder);
}

DictLei::~DictLei() = default;

void DictLei::loadDictionaries(const QString &folder) {
    // Just the folder itself is listed, not its subfolders. Sorting by name passes the paths to
    // the set in a repeatable order.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Drives, QDir::Name | QDir::DirsFirst);
    std::vector<std::string> paths;
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().endsWith(QLatin1String(".ifo"))) {
            paths.push_back(QFile::encodeName(entry.absoluteFilePath()).toStdString());
        }
    }
    set_.loadDictionaries(paths);
}

QString DictLei::stripDelimiters(const QString &word) {
    // One pass over the simplified word, kept in place.
    QString out = word.simplified();
    QChar *kept = out.data();
    int n = 0;
    for (int i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (std::find(std::begin(kDictLeiDelimiters), std::end(kDictLeiDelimiters), c) ==
            std::end(kDictLeiDelimiters)) {
            kept[n++] = out.at(i);
        }
    }
    out.truncate(n);
    return out;
}

// On entry position must be where the failed exact look-up left it, since the neighbour search
// starts there. The order is: other letter cases, neighbours that differ in ASCII case, then
// shorter forms without an English ending. The first hit wins, and without one position is
// unchanged.
bool DictLei::lookupSimilarWord(const DictIndex &index, const std::string &word, int32_t &position,
                                int32_t &suggestion) {
    const QString text = QString::fromUtf8(word.c_str());
    const std::string lower = text.toLower().toUtf8().toStdString();
    // The caller has already tried the word itself, so a form equal to it is skipped.
    if (lower != word && dictLeiTry(index, lower, position, suggestion)) {
        return true;
    }
    const std::string upper = text.toUpper().toUtf8().toStdString();
    if (upper != word && dictLeiTry(index, upper, position, suggestion)) {
        return true;
    }
    if (!word.empty()) {
        // The split falls after the first whole character, not the first byte, so a two-byte
        // letter such as é can be capitalised.
        const std::size_t first =
            std::min(dictLeiSequenceLength(static_cast<unsigned char>(word[0])), word.size());
        const std::string capital =
            QString::fromUtf8(word.substr(0, first).c_str()).toUpper().toUtf8().toStdString() +
            QString::fromUtf8(word.substr(first).c_str()).toLower().toUtf8().toStdString();
        if (capital != word && dictLeiTry(index, capital, position, suggestion)) {
            return true;
        }
    }
    // Case-insensitive neighbours: back from where the word would stand,
    // run by run while the keys equal it ignoring ASCII case; the earliest
    // such run wins. Else the entry at the start itself.
    const int32_t start = position;
    bool near = false;
    // With "pH" in the index and the word "ph", plain byte order puts "pH" just before the place
    // of "ph", so one step back finds it. When the word would stand past the end, the walk begins
    // at the last entry.
    for (int32_t p = (start == DictIndex::kNoPosition ? index.size() : start) - 1; p >= 0; --p) {
        if (dictAsciiCasecmp(index.key(p), word.c_str()) != 0) {
            break;
        }
        position = p;
        near = true;
    }
    if (near) {
        return true;
    }
    // The opposite case: "PH" sorts before "pH", so the matching entry is the one at the start
    // position.
    if (start >= 0 && start < index.size() &&
        dictAsciiCasecmp(index.key(start), word.c_str()) == 0) {
        position = start;
        return true;
    }
    // The endings below are cut off byte by byte and are English, so a word with any other
    // character stops here.
    for (unsigned char c : word) {
        if (c >= 0x80) {
            return false;
        }
    }
    const std::size_t n = word.size();
    // The last letter alone decides whether upper-case or lower-case endings are compared and
    // added; "walkeD" therefore matches neither "ED" nor "ed".
    const bool isUpper = n > 0 && word[n - 1] >= 'A' && word[n - 1] <= 'Z';
    const bool capitalFirst = n > 0 && word[0] >= 'A' && word[0] <= 'Z';
    // A candidate as built, then lower-cased when the suffix was upper-case
    // or the word starts with a capital.
    auto attempt = [&](const std::string &candidate) {
        if (dictLeiTry(index, candidate, position, suggestion)) {
            return true;
        }
        if (!isUpper && !capitalFirst) {
            return false;
        }
        // For "Cats" the first try is "Cat" and the second "cat".
        const std::string lowered = QString::fromLatin1(candidate.c_str()).toLower().toStdString();
        return lowered != candidate && dictLeiTry(index, lowered, position, suggestion);
    };
    auto ends = [&](const char *upperSuffix, const char *lowerSuffix) {
        return dictLeiEndsWith(word, isUpper ? upperSuffix : lowerSuffix);
    };
    // One letter goes in both cases: "cats" gives "cat" and "liked" gives "like". Removing the
    // whole "ed", as "walked" needs, comes later.
    if (n >= 2 && (ends("S", "s") || ends("ED", "ed")) && attempt(word.substr(0, n - 1))) {
        return true;
    }
    if (n >= 3 && ends("LY", "ly") && attempt(word.substr(0, n - 2))) {
        return true;
    }
    // "making" is tried as "mak", then as "make".
    if (n >= 4 && ends("ING", "ing") &&
        (attempt(word.substr(0, n - 3)) ||
         attempt(word.substr(0, n - 3) + (isUpper ? "E" : "e")))) {
        return true;
    }
    if (n >= 4 && ends("ES", "es")) {
        const char before = word[n - 3];
        const char folded = static_cast<char>(before | 0x20);
        // Here "es" is removed whole just after x, s, o, sh or ch: "boxes" gives "box" and
        // "watches" gives "watch". Other words in "es" have had their "s" removed above.
        const bool xso = folded == 'x' || folded == 's' || folded == 'o';
        const bool sch =
            n >= 5 && folded == 'h' && ((word[n - 4] | 0x20) == 's' || (word[n - 4] | 0x20) == 'c');
        if ((xso || sch) && attempt(word.substr(0, n - 2))) {
            return true;
        }
    }
    if (n >= 4 && ends("ED", "ed") && attempt(word.substr(0, n - 2))) {
        return true;
    }
    // "tried" becomes "try". The forms "trie" and "tri" have been tried before it and win if the
    // index has them.
    if (n >= 4 && ends("IED", "ied") && attempt(word.substr(0, n - 3) + (isUpper ? "Y" : "y"))) {
        return true;
    }
    if (n >= 4 && ends("IES", "ies") && attempt(word.substr(0, n - 3) + (isUpper ? "Y" : "y"))) {
        return true;
    }
    // "faster" gives "fast", and the next rule does the same for "fastest".
    if (n >= 3 && ends("ER", "er") && attempt(word.substr(0, n - 2))) {
        return true;
    }
    if (n >= 4 && ends("EST", "est") && attempt(word.substr(0, n - 3))) {
        return true;
    }
    return false;
}

QString DictLei::lookupWord(const QString &word) {
    // Emptied with its buffer kept for the next result.
    resultText_.resize(0);
    const std::string cleaned = stripDelimiters(word).toUtf8().toStdString();
    struct Row {
        int32_t position = DictIndex::kNoPosition;
        int32_t suggestion = 0;
        bool found = false;
    };
    std::vector<Row> rows(static_cast<std::size_t>(set_.size()));
    bool any = false;
    for (int i = 0; i < set_.size(); ++i) {
        Row &row = rows[static_cast<std::size_t>(i)];
        row.found = set_.book(i).index().lookup(cleaned.c_str(), row.position, row.suggestion);
        any = any || row.found;
    }
    // Similar forms are searched once every book has missed, so an exact hit in one book is not
    // mixed with near hits from others. The rows still hold the positions of the failed look-ups,
    // which lookupSimilarWord needs.
    if (!any) {
        for (int i = 0; i < set_.size(); ++i) {
            Row &row = rows[static_cast<std::size_t>(i)];
            row.found =
                lookupSimilarWord(set_.book(i).index(), cleaned, row.position, row.suggestion);
            any = any || row.found;
        }
    }
    // Books without a hit keep kNoPosition, which buildResult takes as a sign to skip them.
    std::vector<int32_t> positions(rows.size(), DictIndex::kNoPosition);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].found) {
            positions[i] = rows[i].position;
        }
    }
    DictLookupBudget budget;
    if (!any || !buildResult(positions, budget)) {
        // An entry past the look-up's budget is not shown in part: the word
        // is not found, as in no dictionary.
        resultText_ = word;
        if (budget.spent()) {
            // clear() would keep the capacity, so the swap with an empty string is what frees a
            // large record's memory.
            std::string().swap(record_);
            resultText_.squeeze();
        }
    }
    return resultText_;
}

bool DictLei::buildResult(const std::vector<int32_t> &positions, DictLookupBudget &budget) {
    for (int i = 0; i < set_.size(); ++i) {
        if (positions[static_cast<std::size_t>(i)] == DictIndex::kNoPosition) {
            continue;
        }
        DictBook &book = set_.book(i);
        int32_t first = positions[static_cast<std::size_t>(i)];
        // The look-up may land anywhere in a run of equal keys; this moves first to the start of
        // the run, so all its entries are shown in index order.
        const int32_t count = book.index().countEqualEntries(first);
        const char *key = book.index().key(first);
        // The key must be copied out before the records are read, because its pointer is valid
        // only until the next call on the index.
        dictLeiAppendUtf8(resultText_, key, static_cast<int>(std::strlen(key)));
        resultText_ += QLatin1Char('\n');
        for (int32_t k = 0; k < count; ++k) {
            // A damaged record fails alone: it shows nothing.
            const int before = resultText_.size();
            if (book.record(first + k, record_, budget)) {
                appendWordData(record_, resultText_);
            }
            // The markup, two bytes a character, is held beside the record.
            if (budget.spent() ||
                !budget.take(2 * static_cast<uint64_t>(resultText_.size() - before))) {
                return false;
            }
            resultText_ += QLatin1Char('\n');
        }
    }
    return true;
}

void DictLei::lookupForReader(const QString &word, QString &destination) {
    qDebug().noquote() << "src is:" << word;
    if (word.isEmpty()) {
        qDebug("str is empty");
        // For an empty word the destination keeps its old text.
        return;
    }
    destination = lookupWord(word);
    // One log line a look-up: the entry's line breaks written as "\n".
    QString shown = destination;
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    qDebug().noquote() << "dest is " << QStringLiteral("\"%1\"").arg(shown);
}

QString DictLei::parseWordData(const std::string &record) {
    QString result;
    appendWordData(record, result);
    return result;
}

// Walks the typed fields of one record and appends their text to result. The first four bytes give
// the length of the field data; a record shorter than that adds nothing.
void DictLei::appendWordData(const std::string &record, QString &result) {
    if (record.size() < 4) {
        return;
    }
    const int from = result.size();
    uint32_t count = 0;
    std::memcpy(&count, record.data(), 4);
    // The stated length is capped by what is there: a record of 20 bytes that claims 100 ends at
    // 20. All later bounds rest on end.
    const std::size_t end = 4 + std::min<std::size_t>(count, record.size() - 4);
    std::size_t p = 4;
    bool first = true;
    while (p < end) {
        // The separator comes before each field but the first, even if the field then adds no
        // text.
        if (!first) {
            result += QLatin1Char('\n');
        }
        first = false;
        const unsigned char type = static_cast<unsigned char>(record[p]);
        // Capital letters, in ASCII and in Latin-1, mark fields with a length in front; 0xD7 is
        // left out because it is a sign, not a letter. Other types hold text that ends at a zero
        // byte.
        const bool sized = (type >= 'A' && type <= 'Z') || (type >= 0xC0 && type <= 0xD6) ||
                           (type >= 0xD8 && type <= 0xDE);
        if (type == 0) {
            break; // a zero type byte ends the walk
        }
        if (sized) {
            // Five bytes are the type and the big-endian length. Comparing the length with the
            // bytes left, instead of adding it to p, cannot overflow.
            if (end - p < 5) {
                break;
            }
            const uint32_t length = dictBigEndian32(&record[p + 1]);
            if (end - p - 5 < length) {
                break;
            }
            if (type == 'P' && length == 0) {
                result += QStringLiteral("<span foreground=\"red\">[Missing Image]</span>");
            }
            p += 5 + length;
            continue;
        }
        const std::size_t nul = record.find('\0', p + 1);
        // The last field may lack its zero byte, and the search may find one beyond the field
        // data; in both cases the text stops at end.
        const std::size_t textEnd = nul == std::string::npos || nul > end ? end : nul;
        // The field's text holds no NUL: it is converted where it stands.
        const char *text = record.data() + p + 1;
        const int textLength = static_cast<int>(textEnd - p - 1);
        switch (type) {
        case 'm':
        case 'l':
        case 'g':
            dictLeiAppendUtf8(result, text, textLength);
            break;
        case 't':
            if (textLength > 0) {
                result += QLatin1String("[<span foreground=\"blue\">");
                dictLeiAppendUtf8(result, text, textLength);
                result += QLatin1String("</span>]");
            }
            break;
        case 'y':
            if (textLength > 0) {
                result += QLatin1String("[<span foreground=\"red\">");
                dictLeiAppendUtf8(result, text, textLength);
                result += QLatin1String("</span>]");
            }
            break;
        case 'x':
            result += dictConvertXdxf(std::string(text, static_cast<std::size_t>(textLength)));
            break;
        case 'n':
            result += QStringLiteral("WordNet data parsing plug-in is not found!");
            break;
        case 'k':
            result += QStringLiteral("PowerWord data parsing plug-in is not found!");
            break;
        case 'w':
            result += QStringLiteral("Wiki data parsing plug-in is not found!");
            break;
        case 'h':
            result += QStringLiteral("HTML data parsing plug-in is not found!");
            break;
        default:
            break;
        }
        // When no zero byte was found this is one past end, which still ends the loop.
        p = textEnd + 1;
    }
    // Starting at from leaves text of earlier entries alone. The breaks above leave the loop, not
    // the method, so fields converted before damaged data get this step too.
    dictLeiReplaceTags(result, from);
}
