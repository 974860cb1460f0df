#include "KXStatisticsXMLReader.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>

#include "KXFile.h"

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

KXSharedPtr<KXArrayBasedStatistics>
KXStatisticsXMLReader::readStatistics(const std::string &fileName) {
    auto &cache = statisticsCache();
    auto found = cache.find(fileName);
    if (found != cache.end()) {
        return found->second;
    }
    KXSharedPtr<KXInputStream> stream = KXFile(fileName).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return KXSharedPtr<KXArrayBasedStatistics>();
    }
    // The parse opens the stream again itself; its outcome is not examined,
    // so a damaged document keeps the items read before the damage.
    stream->close();
    readDocument(stream);
    cache[fileName] = myStatistics;
    return myStatistics;
}
