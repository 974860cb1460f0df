#include "KXStatisticsXMLReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "KXCheckedInputStream.h"
#include "KXCompactPatterns.h"
#include "KXFile.h"
#include "KXInputStream.h"

namespace {

std::map<std::string, KXSharedPtr<KXArrayBasedStatistics>> &statisticsCache() {
    static std::map<std::string, KXSharedPtr<KXArrayBasedStatistics>> cache;
    return cache;
}

const std::string StatisticsTag = "statistics";
const std::string ItemTag = "item";

// Leading blanks and a sign, digits up to the first other character,
// clamped to [minimum, maximum]; no digits reads as 0.
template <class T> T readDecimal(const char *text, T minimum, T maximum) {
    if (text == nullptr) {
        return 0;
    }
    while (std::isspace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    // Accumulated as a magnitude with saturation well above any T.
    unsigned long long magnitude = 0;
    const unsigned long long limit = std::numeric_limits<unsigned long long>::max() / 10 - 10;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (magnitude < limit) {
            magnitude = magnitude * 10 + static_cast<unsigned long long>(*text - '0');
        }
    }
    if (negative) {
        if (minimum == 0) {
            // An unsigned type reads a negative value as its smallest one.
            return magnitude == 0 ? 0 : minimum;
        }
        const unsigned long long reach =
            static_cast<unsigned long long>(-(static_cast<long long>(minimum) + 1)) + 1;
        if (magnitude >= reach) {
            return minimum;
        }
        return static_cast<T>(-static_cast<long long>(magnitude));
    }
    if (magnitude > static_cast<unsigned long long>(maximum)) {
        return maximum;
    }
    return static_cast<T>(magnitude);
}

// The chunk the XML reader asks its stream for: a read that gives less
// ends the document there, for both readers alike.
const std::size_t ChunkSize = 2048;
// Far above any line the pattern generator writes.
const std::size_t MaxLineSize = 256;
// The fewest bytes an item line takes, to size the arrays by the entry.
const std::size_t SmallestItemLine = 48;

const char DeclarationAscii[] = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>";
const char DeclarationUtf8[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char StatisticsEnd[] = "</statistics>";

// The lines of a pattern file as the generator writes them, one at a time:
// a patterns archive is read once a run, but on the device every book of a
// first scan waits for the patterns its detection needs, and expat spends
// most of that on attribute lists the generator always writes alike.
class PatternLines {
public:
    explicit PatternLines(KXInputStream &stream) : myStream(stream), myBuffer(2 * ChunkSize) {}

    // The next line without its "\n"; false at the end, or for a line too
    // long or not ended.
    bool next(const char *&line, std::size_t &length) {
        for (;;) {
            const char *start = myBuffer.data() + myStart;
            const void *found = std::memchr(start, '\n', myEnd - myStart);
            if (found != nullptr) {
                line = start;
                length = static_cast<std::size_t>(static_cast<const char *>(found) - start);
                myStart += length + 1;
                return true;
            }
            if (myEnd - myStart > MaxLineSize || !fill()) {
                return false;
            }
        }
    }

    // The unread bytes, at least wanted of them (at most MaxLineSize) where
    // the stream still holds them; size tells how many there are.
    const char *peek(std::size_t wanted, std::size_t &size) {
        while (myEnd - myStart < wanted && fill()) {
        }
        size = myEnd - myStart;
        return myBuffer.data() + myStart;
    }

    // Moves past bytes that peek gave.
    void skip(std::size_t count) { myStart += count; }

    // Whether nothing but the end of the stream follows.
    bool atEnd() { return myStart == myEnd && !fill(); }

private:
    bool fill() {
        if (myEnded) {
            return false;
        }
        std::memmove(myBuffer.data(), myBuffer.data() + myStart, myEnd - myStart);
        myEnd -= myStart;
        myStart = 0;
        const std::size_t got = myStream.read(myBuffer.data() + myEnd, ChunkSize);
        if (got != ChunkSize) {
            myEnded = true;
        }
        if (got == 0 || got > ChunkSize) {
            return false;
        }
        myEnd += got;
        return true;
    }

    KXInputStream &myStream;
    std::vector<char> myBuffer;
    std::size_t myStart = 0;
    std::size_t myEnd = 0;
    bool myEnded = false;
};

// Matches text at position, moving past it.
template <std::size_t N>
bool skip(const char *line, std::size_t length, std::size_t &position, const char (&text)[N]) {
    if (length - position < N - 1 || std::memcmp(line + position, text, N - 1) != 0) {
        return false;
    }
    position += N - 1;
    return true;
}

// One to twenty decimal digits then the closing quote: the number of
// digits, 0 for anything else; text is where they start.
std::size_t digits(const char *line, std::size_t length, std::size_t &position, const char *&text) {
    const std::size_t start = position;
    while (position < length && line[position] >= '0' && line[position] <= '9') {
        ++position;
    }
    if (position == start || position - start > 20 || position == length || line[position] != '"') {
        return 0;
    }
    text = line + start;
    return position++ - start;
}

// The value of digits() as readDecimal reads it.
std::uint32_t frequencyValue(const char *text, std::size_t count) {
    if (count > 9) {
        return readDecimal<std::uint32_t>(text, 0, std::numeric_limits<std::uint32_t>::max());
    }
    // Nine digits stay below the largest value.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    return value;
}

int lowerHexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "0xHH 0xHH 0xHH" in lower case, and the closing quote.
bool sequence(const char *line, std::size_t length, std::size_t &position, char *bytes) {
    if (length - position < 15 || line[position + 14] != '"') {
        return false;
    }
    const char *text = line + position;
    for (int i = 0; i < 3; ++i, text += 5) {
        const int high = lowerHexDigit(text[2]);
        const int low = lowerHexDigit(text[3]);
        if (text[0] != '0' || text[1] != 'x' || high < 0 || low < 0 || (i < 2 && text[4] != ' ')) {
            return false;
        }
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    position += 15;
    return true;
}

std::uint64_t load8(const char *at) {
    std::uint64_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

std::uint32_t load4(const char *at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

// The value of each lower-case hexadecimal digit, 0xff for other bytes.
struct HexDigitTable {
    std::uint8_t values[256];
    constexpr HexDigitTable() : values() {
        for (int c = 0; c < 256; ++c) {
            values[c] = c >= '0' && c <= '9'   ? static_cast<std::uint8_t>(c - '0')
                        : c >= 'a' && c <= 'f' ? static_cast<std::uint8_t>(c - 'a' + 10)
                                               : 0xff;
        }
    }
};
constexpr HexDigitTable HexDigits;

const char ItemStart[] = "<item sequence=\"";
const char FrequencyStart[] = "\" frequency=\"";
// Where the frequency's digits start in an item line, and the bytes an
// item line takes with one digit.
const std::size_t FrequencyAt = 43;
const std::size_t ShortestItemLine = FrequencyAt + 5;

// An item line of the generator's form at line, with its "\n" among the
// size bytes there: its sequence (as a number, first byte highest),
// frequency and length with the "\n".
// False for anything else, which the line by line reading judges: an item
// line reads the same either way, every other line only that way. A
// pattern is tens of thousands of these lines, each looked at in place
// with a few word compares instead of searches and calls.
bool itemLine(const char *line, std::size_t size, std::uint32_t &sequence, std::uint32_t &frequency,
              std::size_t &length) {
    if (size < ShortestItemLine || load8(line) != load8(ItemStart) ||
        load8(line + 8) != load8(ItemStart + 8) || load8(line + 30) != load8(FrequencyStart) ||
        load4(line + 38) != load4(FrequencyStart + 8) || line[42] != '"') {
        return false;
    }
    // "0x", two digits and " " twice, then "0x", two digits and the quote:
    // the fixed bytes compared at once, the digits looked up in a table
    // (a branch a digit, letter or not, mispredicts half the time).
    const char *text = line + 16;
    const std::uint64_t digitsOfFirst8 = 0xff000000ffff0000ull; // bytes 2, 3 and 7
    const std::uint32_t digitOfNext4 = 0x000000ffu;             // byte 8
    if ((load8(text) & ~digitsOfFirst8) != (load8("0x00 0x0") & ~digitsOfFirst8) ||
        (load4(text + 8) & ~digitOfNext4) != (load4("0 0x") & ~digitOfNext4) || text[14] != '"') {
        return false;
    }
    const std::uint8_t *table = HexDigits.values;
    const unsigned d0 = table[static_cast<unsigned char>(text[2])];
    const unsigned d1 = table[static_cast<unsigned char>(text[3])];
    const unsigned d2 = table[static_cast<unsigned char>(text[7])];
    const unsigned d3 = table[static_cast<unsigned char>(text[8])];
    const unsigned d4 = table[static_cast<unsigned char>(text[12])];
    const unsigned d5 = table[static_cast<unsigned char>(text[13])];
    if ((d0 | d1 | d2 | d3 | d4 | d5) > 15) {
        return false;
    }
    const std::uint32_t itemSequence =
        (d0 << 20) | (d1 << 16) | (d2 << 12) | (d3 << 8) | (d4 << 4) | d5;
    std::size_t end = FrequencyAt;
    const std::size_t digitsEnd = std::min(size, FrequencyAt + 21);
    std::uint32_t value = 0;
    while (end < digitsEnd && line[end] >= '0' && line[end] <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(line[end] - '0');
        ++end;
    }
    const std::size_t count = end - FrequencyAt;
    if (count == 0 || count > 20 || size - end < 4 || line[end] != '"' || line[end + 1] != '/' ||
        line[end + 2] != '>' || line[end + 3] != '\n') {
        return false;
    }
    // Nine digits stay below the largest value; more are read as the
    // other lines' are.
    frequency = count <= 9 ? value : frequencyValue(line + FrequencyAt, count);
    sequence = itemSequence;
    length = end + 4;
    return true;
}

template <std::size_t N> bool isLine(const char *line, std::size_t length, const char (&text)[N]) {
    return length == N - 1 && std::memcmp(line, text, N - 1) == 0;
}

// Reads a document of exactly the generator's form into statistics, giving
// what the XML reader gives for it; false for anything else (nothing is
// made then), which the XML reader reads instead.
bool readGeneratedForm(KXInputStream &stream, KXSharedPtr<KXArrayBasedStatistics> &statistics) {
    PatternLines lines(stream);
    const char *line = nullptr;
    std::size_t length = 0;
    if (!lines.next(line, length) ||
        !(isLine(line, length, DeclarationAscii) || isLine(line, length, DeclarationUtf8)) ||
        !lines.next(line, length)) {
        return false;
    }

    std::size_t position = 0;
    const char *volume = nullptr;
    const char *squaresVolume = nullptr;
    const char *charSequenceSize = nullptr;
    const char *size = nullptr;
    if (!skip(line, length, position, "<statistics volume=\"") ||
        digits(line, length, position, volume) == 0 ||
        !skip(line, length, position, " squaresVolume=\"") ||
        digits(line, length, position, squaresVolume) == 0 ||
        !skip(line, length, position, " charSequenceSize=\"") ||
        digits(line, length, position, charSequenceSize) == 0 ||
        !skip(line, length, position, " size=\"") || digits(line, length, position, size) == 0 ||
        !skip(line, length, position, ">") || position != length) {
        return false;
    }
    KXSharedPtr<KXArrayBasedStatistics> made(new KXArrayBasedStatistics(
        readDecimal<std::uint32_t>(charSequenceSize, 0, std::numeric_limits<std::uint32_t>::max()),
        readDecimal<std::uint32_t>(size, 0, std::numeric_limits<std::uint32_t>::max()),
        static_cast<std::uint32_t>(
            readDecimal<std::int32_t>(volume, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max())),
        static_cast<std::uint64_t>(
            readDecimal<std::int64_t>(squaresVolume, std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max()))));
    // A size the entry cannot hold reserves only what the entry can.
    made->reserve(static_cast<std::uint32_t>(
        std::min<std::size_t>(made->capacity(), stream.openedSize() / SmallestItemLine + 1)));

    // The longest item line the fast path takes: twenty digits.
    const std::size_t longestItemLine = FrequencyAt + 24;
    // Items go to the statistics a batch at a time.
    const std::size_t BatchSize = 512;
    std::uint32_t sequences[BatchSize];
    std::uint32_t frequencies[BatchSize];
    std::size_t batched = 0;
    // Full batches go to the statistics as they fill.
    auto batchFilled = [&]() {
        if (++batched == BatchSize) {
            made->insert(sequences, frequencies, batched);
            batched = 0;
        }
    };
    for (;;) {
        std::size_t available = 0;
        const char *start = lines.peek(longestItemLine, available);
        if (itemLine(start, available, sequences[batched], frequencies[batched], length)) {
            lines.skip(length);
            batchFilled();
            continue;
        }
        char bytes[3];
        if (!lines.next(line, length)) {
            return false;
        }
        position = 0;
        const char *frequency = nullptr;
        std::size_t count = 0;
        if (skip(line, length, position, "<item sequence=\"") &&
            sequence(line, length, position, bytes) &&
            skip(line, length, position, " frequency=\"") &&
            (count = digits(line, length, position, frequency)) != 0 &&
            skip(line, length, position, "/>") && position == length) {
            sequences[batched] =
                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[0])) << 16 |
                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1])) << 8 |
                static_cast<unsigned char>(bytes[2]);
            frequencies[batched] = frequencyValue(frequency, count);
            batchFilled();
        } else if (isLine(line, length, StatisticsEnd) && lines.atEnd()) {
            made->insert(sequences, frequencies, batched);
            statistics = made;
            return true;
        } else {
            return false;
        }
    }
}

} // namespace

KXStatisticsXMLReader::KXStatisticsXMLReader() : KXXMLReader(nullptr) {}

KXStatisticsXMLReader::~KXStatisticsXMLReader() {
    myStatistics.reset();
}

void KXStatisticsXMLReader::clearCache() {
    statisticsCache().clear();
}

std::size_t KXStatisticsXMLReader::cacheSize() {
    return statisticsCache().size();
}

void KXStatisticsXMLReader::startElementHandler(const char *tag, const char **attributes) {
    if (StatisticsTag == tag) {
        const std::int32_t volume = readDecimal<std::int32_t>(
            attributeValue(attributes, "volume"), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max());
        const std::int64_t squaresVolume = readDecimal<std::int64_t>(
            attributeValue(attributes, "squaresVolume"), std::numeric_limits<std::int64_t>::min(),
            std::numeric_limits<std::int64_t>::max());
        const std::uint32_t charSequenceSize =
            readDecimal<std::uint32_t>(attributeValue(attributes, "charSequenceSize"), 0,
                                       std::numeric_limits<std::uint32_t>::max());
        const std::uint32_t size = readDecimal<std::uint32_t>(
            attributeValue(attributes, "size"), 0, std::numeric_limits<std::uint32_t>::max());
        myStatistics = KXSharedPtr<KXArrayBasedStatistics>(
            new KXArrayBasedStatistics(charSequenceSize, size, static_cast<std::uint32_t>(volume),
                                       static_cast<std::uint64_t>(squaresVolume)));
    } else if (ItemTag == tag) {
        const char *sequence = attributeValue(attributes, "sequence");
        const char *frequency = attributeValue(attributes, "frequency");
        // An item before any "statistics" element has nowhere to go.
        if (sequence != nullptr && frequency != nullptr && !myStatistics.isNull()) {
            myStatistics->insert(KXCharSequence::fromHexString(sequence),
                                 readDecimal<std::uint32_t>(
                                     frequency, 0, std::numeric_limits<std::uint32_t>::max()));
        }
    }
}

bool KXStatisticsXMLReader::cachedStatistics(const std::string &fileName,
                                             KXSharedPtr<KXArrayBasedStatistics> &statistics) {
    const auto &cache = statisticsCache();
    const auto found = cache.find(fileName);
    if (found == cache.end()) {
        return false;
    }
    statistics = found->second;
    return true;
}

KXSharedPtr<KXArrayBasedStatistics>
KXStatisticsXMLReader::readStatistics(const std::string &fileName) {
    auto &cache = statisticsCache();
    auto found = cache.find(fileName);
    if (found != cache.end()) {
        return found->second;
    }
    KXSharedPtr<KXArrayBasedStatistics> compact = KXCompactPatterns::read(fileName);
    if (!compact.isNull()) {
        cache[fileName] = compact;
        return compact;
    }
    KXSharedPtr<KXInputStream> stream = KXFile(fileName).openInputStream();
    if (stream.isNull()) {
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    // Patterns are taken whatever their check values say: computing them
    // cost a fifth of reading a pattern.
    KXCheckedInputStream::spareCheckValues(*stream);
    if (!stream->open()) {
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    const bool generated = readGeneratedForm(*stream, myStatistics);
    stream->close();
    if (!generated) {
        // The parse opens the stream again itself; its outcome is not
        // examined, so a damaged document keeps the items read before the
        // damage.
        readDocument(stream);
    }
    cache[fileName] = myStatistics;
    return myStatistics;
}
