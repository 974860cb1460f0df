#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KXArrayBasedStatistics.h"
#include "KXKeyBasedStatistics.h"
#include "KXMapBasedStatistics.h"
#include "KXStatisticsGenerator.h"
#include "LanguageTestSupport.h"
#include "ScratchFolder.h"

namespace {

KXCharSequence seq(const std::string &bytes) {
    return KXCharSequence(bytes.data(), static_cast<int>(bytes.size()));
}

std::string text(const KXCharSequence &sequence) {
    return std::string(sequence.data() == nullptr ? "" : sequence.data(),
                       static_cast<std::size_t>(sequence.size()));
}

std::vector<std::pair<std::string, std::uint32_t>> items(const KXStatistics &statistics) {
    std::vector<std::pair<std::string, std::uint32_t>> result;
    KXSharedPtr<KXStatisticsItem> it = statistics.begin();
    KXSharedPtr<KXStatisticsItem> end = statistics.end();
    for (; *it != *end; it->next()) {
        result.emplace_back(text(it->sequence()), it->frequency());
    }
    return result;
}

KXMapBasedStatistics counted(const std::string &bytes, const std::string &breaks = "\r\n ") {
    KXStatisticsGenerator generator(breaks);
    KXMapBasedStatistics statistics;
    generator.generate(bytes.data(), bytes.size(), 3, statistics);
    return statistics;
}

KXMapBasedStatistics mapOf(const std::vector<std::pair<std::string, std::uint32_t>> &entries) {
    KXMapBasedStatistics::Dictionary dictionary;
    for (const auto &entry : entries) {
        dictionary[seq(entry.first)] = entry.second;
    }
    return KXMapBasedStatistics(dictionary);
}

using Items = std::vector<std::pair<std::string, std::uint32_t>>;

TEST(KXStatisticsGeneratorTest, CountsWindowsBetweenBreaks) {
    struct Case {
        std::string input;
        std::string breaks;
        Items expected;
    };
    const std::vector<Case> cases = {
        {"abcd", "", {{"abc", 1}, {"bcd", 1}}},
        {"ab cde", " ", {{"cde", 1}}},
        {"ab", " ", {}},
        {"abcabc", "", {{"abc", 2}, {"bca", 1}, {"cab", 1}}},
        {"ab\r\ncd\nefg hij", "\r\n ", {{"efg", 1}, {"hij", 1}}},
        // Bytes above 0x7f sort as unsigned values, after every ASCII byte.
        {std::string("\xd0\xb0\xd0 abc", 7),
         " ",
         {{"abc", 1}, {std::string("\xd0\xb0\xd0", 3), 1}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(items(counted(c.input, c.breaks)), c.expected) << c.input;
    }
}

// Every sequence length counts as a plain walk over the text does, in the
// bytes' unsigned order, whatever bytes the text holds.
TEST(KXStatisticsGeneratorTest, EveryLengthCountsAsAPlainWalk) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        // Few distinct bytes, so that sequences repeat; breaks among them.
        bytes += static_cast<char>("ab \x80\xff\n\x00z"[(state >> 16) % 8]);
    }
    const std::string breaks("\r\n ", 3);
    for (unsigned int size = 0; size <= 6; ++size) {
        SCOPED_TRACE(size);
        std::map<std::string, std::uint32_t> walk;
        unsigned int run = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            run = breaks.find(bytes[i]) != std::string::npos ? 0 : run + 1;
            if (size == 0 || run >= size) {
                ++walk[bytes.substr(i + 1 - size, size)];
            }
        }
        KXStatisticsGenerator generator(breaks);
        KXMapBasedStatistics statistics;
        generator.generate(bytes.data(), bytes.size(), size, statistics);
        EXPECT_EQ(items(statistics), Items(walk.begin(), walk.end()));

        // The keys a detection scores: the same items, volumes and scores
        // for one to three bytes, none for other sizes. Taken twice, the
        // second text replaces the first.
        KXKeyBasedStatistics keyed;
        generator.generate("abc abd", 7, 3, keyed);
        ASSERT_EQ(items(keyed), (Items{{"abc", 1}, {"abd", 1}}));
        // Scored once, so that its keys are made and kept.
        EXPECT_EQ(KXStatistics::correlation(keyed, statistics),
                  KXStatistics::correlation(counted("abc abd"), statistics));
        generator.generate(bytes.data(), bytes.size(), size, keyed);
        if (size < 1 || size > 3) {
            EXPECT_TRUE(items(keyed).empty());
            EXPECT_EQ(keyed.volume(), 0u);
            continue;
        }
        EXPECT_EQ(items(keyed), Items(walk.begin(), walk.end()));
        EXPECT_EQ(keyed.volume(), statistics.volume());
        EXPECT_EQ(keyed.squaresVolume(), statistics.squaresVolume());
        KXArrayBasedStatistics pattern(size, 4, 40, 500);
        for (const char *sequence : {"ab\x80", "zzz", "\xff\xffz", "bbb"}) {
            pattern.insert(sequence, static_cast<int>(size), 7);
        }
        for (const KXStatistics *other : {static_cast<const KXStatistics *>(&pattern),
                                          static_cast<const KXStatistics *>(&statistics)}) {
            EXPECT_EQ(KXStatistics::correlation(keyed, *other),
                      KXStatistics::correlation(statistics, *other));
            EXPECT_EQ(KXStatistics::correlation(*other, keyed),
                      KXStatistics::correlation(*other, statistics));
        }
    }
}

TEST(KXStatisticsGeneratorTest, EmptyAndRepeatedInputGiveTheDocumentedVolumes) {
    const KXMapBasedStatistics empty = counted("");
    EXPECT_EQ(empty.charSequenceSize(), 0u);
    EXPECT_EQ(empty.volume(), 0u);
    EXPECT_EQ(empty.squaresVolume(), 0u);

    const KXMapBasedStatistics twice = counted("xyz xyz");
    EXPECT_EQ(twice.charSequenceSize(), 3u);
    EXPECT_EQ(twice.volume(), 2u);
    EXPECT_EQ(twice.squaresVolume(), 4u);
}

TEST(KXStatisticsGeneratorTest, FileFormReadsAFileAndLeavesStatisticsAloneWhenItCannot) {
    installTestFSManager();
    const std::string path = ScratchFolder::make("kxstatistics") + "/generator.txt";
    FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("abcd", file);
    std::fclose(file);

    KXStatisticsGenerator generator(" ");
    KXMapBasedStatistics statistics = mapOf({{"zzz", 5}});
    generator.generate(path + ".missing", 3, statistics);
    EXPECT_EQ(items(statistics), (Items{{"zzz", 5}}));
    generator.generate(path, 3, statistics);
    EXPECT_EQ(items(statistics), (Items{{"abc", 1}, {"bcd", 1}}));
    std::remove(path.c_str());
}

TEST(KXStatisticsCorrelationTest, ScoresTheDocumentedCases) {
    const KXMapBasedStatistics a = mapOf({{"abc", 3}, {"bcd", 1}, {"cde", 7}});
    const KXMapBasedStatistics sameItems = mapOf({{"abc", 3}, {"bcd", 1}, {"cde", 7}});
    const KXMapBasedStatistics empty;
    EXPECT_EQ(KXStatistics::correlation(a, a), 1000000);
    EXPECT_EQ(KXStatistics::correlation(a, sameItems), 1000000);
    EXPECT_EQ(KXStatistics::correlation(a, empty), 0);
    EXPECT_EQ(KXStatistics::correlation(empty, a), 0);

    // n = 2, P = 0, Da = Db = 1, Nab = -1.
    EXPECT_EQ(KXStatistics::correlation(mapOf({{"aaa", 1}}), mapOf({{"bbb", 1}})), -1000000);

    // Symmetric, and proportional frequencies correlate fully.
    const KXMapBasedStatistics doubled = mapOf({{"abc", 6}, {"bcd", 2}, {"cde", 14}});
    EXPECT_EQ(KXStatistics::correlation(a, doubled), 1000000);
    const KXMapBasedStatistics other = mapOf({{"abc", 1}, {"bcd", 5}, {"xyz", 2}});
    EXPECT_EQ(KXStatistics::correlation(a, other), KXStatistics::correlation(other, a));
    EXPECT_LT(KXStatistics::correlation(a, other), 0);
}

TEST(KXStatisticsCorrelationTest, ArrayFormMergesAgainstMapFormWithItsStoredVolumes) {
    const KXMapBasedStatistics text = mapOf({{"abc", 3}, {"bcd", 1}, {"cde", 7}});
    KXArrayBasedStatistics pattern(3, 3, 11, 59);
    pattern.insert(seq("abc"), 3);
    pattern.insert(seq("bcd"), 1);
    pattern.insert(seq("cde"), 7);
    EXPECT_EQ(KXStatistics::correlation(text, pattern), 1000000);

    // The stored volumes are taken as they stand, not summed from the items.
    KXArrayBasedStatistics wrongVolumes(3, 3, 0, 0);
    wrongVolumes.insert(seq("abc"), 3);
    EXPECT_EQ(wrongVolumes.volume(), 0u);
    EXPECT_EQ(KXStatistics::correlation(text, wrongVolumes), 0);
}

TEST(KXArrayBasedStatisticsTest, InsertKeepsCapacityAndLow16Bits) {
    KXArrayBasedStatistics statistics(3, 2, 0, 0);
    statistics.insert(seq("abc"), 70000);
    statistics.insert(seq("abd"), 2);
    statistics.insert(seq("abe"), 3);
    EXPECT_EQ(statistics.count(), 2u);
    EXPECT_EQ(items(statistics), (Items{{"abc", 4464}, {"abd", 2}}));

    KXArrayBasedStatistics copy;
    copy = statistics;
    EXPECT_EQ(items(copy), items(statistics));
    // An assigned copy sums its own 16-bit frequencies.
    EXPECT_EQ(copy.volume(), 4466u);
    EXPECT_EQ(copy.squaresVolume(), 4464u * 4464u + 4u);

    KXArrayBasedStatistics none;
    none.insert(seq("abc"), 1);
    EXPECT_EQ(none.count(), 0u);
}

TEST(KXArrayBasedStatisticsTest, ShortSequencesAndOtherLengthsStayInsideTheArrays) {
    KXArrayBasedStatistics shortLength(1, 2, 0, 0);
    shortLength.insert(seq("a"), 1);
    shortLength.insert(seq(""), 1);
    EXPECT_EQ(items(shortLength), (Items{{std::string("a\0\0", 3), 1}, {std::string(3, '\0'), 1}}));
}

TEST(KXMapBasedStatisticsTest, TopKeepsTheMostFrequent) {
    const KXMapBasedStatistics statistics = mapOf({{"aaa", 1}, {"bbb", 9}, {"ccc", 5}, {"ddd", 7}});
    EXPECT_EQ(items(statistics.top(2)), (Items{{"bbb", 9}, {"ddd", 7}}));
    EXPECT_EQ(items(statistics.top(10)), items(statistics));
    EXPECT_EQ(items(KXMapBasedStatistics().top(3)), Items{});
}

TEST(KXMapBasedStatisticsTest, ScaleToShortDividesAndDropsWhatFallsToZero) {
    KXMapBasedStatistics statistics = mapOf({{"aaa", 1}, {"bbb", 65536}, {"ccc", 3}});
    const std::uint32_t volumeBefore = statistics.volume();
    statistics.scaleToShort();
    EXPECT_EQ(items(statistics), (Items{{"bbb", 32768}, {"ccc", 1}}));
    EXPECT_EQ(statistics.volume(), volumeBefore);

    KXMapBasedStatistics small = mapOf({{"aaa", 65535}});
    small.scaleToShort();
    EXPECT_EQ(items(small), (Items{{"aaa", 65535}}));
    KXMapBasedStatistics empty;
    empty.scaleToShort();
    EXPECT_EQ(items(empty), Items{});
}

TEST(KXMapBasedStatisticsTest, RetainKeepsCommonSequencesWithSummedFrequencies) {
    KXMapBasedStatistics mine = mapOf({{"aaa", 1}, {"bbb", 2}, {"ccc", 3}, {"eee", 4}});
    const KXMapBasedStatistics theirs = mapOf({{"bbb", 10}, {"ccc", 20}, {"ddd", 30}});
    mine.retain(theirs);
    EXPECT_EQ(items(mine), (Items{{"bbb", 12}, {"ccc", 23}}));
    EXPECT_EQ(mine.volume(), 35u);
    EXPECT_EQ(mine.squaresVolume(), 144u + 529u);

    KXMapBasedStatistics self = mapOf({{"aaa", 1}});
    self.retain(self);
    EXPECT_EQ(items(self), (Items{{"aaa", 1}}));

    KXMapBasedStatistics::Dictionary pairs;
    pairs[seq("ab")] = 1;
    KXMapBasedStatistics otherLength{pairs};
    mine.retain(otherLength);
    EXPECT_EQ(mine.charSequenceSize(), 0u);
    EXPECT_EQ(items(mine), Items{});
    EXPECT_EQ(mine.volume(), 0u);
}

} // namespace

TEST(KXStatisticsCorrelationTest, FollowsItemsThatChangeAfterAScore) {
    // Scores are computed from numbers kept between calls: a pattern that
    // grows, a text assigned or cut down must be scored as it now is.
    const KXMapBasedStatistics text = mapOf({{"abc", 3}, {"bcd", 1}, {"cde", 7}});
    KXArrayBasedStatistics pattern(3, 3, 11, 59);
    pattern.insert(seq("abc"), 3);
    const std::int32_t partial = KXStatistics::correlation(text, pattern);
    pattern.insert(seq("bcd"), 1);
    pattern.insert(seq("cde"), 7);
    EXPECT_NE(partial, KXStatistics::correlation(text, pattern));
    EXPECT_EQ(KXStatistics::correlation(text, pattern), 1000000);

    KXMapBasedStatistics changing = mapOf({{"abc", 3}, {"bcd", 1}, {"cde", 7}});
    EXPECT_EQ(KXStatistics::correlation(changing, pattern), 1000000);
    changing = mapOf({{"aaa", 1}});
    EXPECT_EQ(KXStatistics::correlation(changing, mapOf({{"bbb", 1}})), -1000000);
    changing.retain(mapOf({{"zzz", 1}}));
    EXPECT_EQ(KXStatistics::correlation(changing, text), 0);
}

TEST(KXStatisticsCorrelationTest, LongSequencesAndRepeatsScoreAsTheirWalk) {
    // Sequences too long for the numeric keys, and patterns out of order or
    // with a sequence twice, still score as the item walk merges them.
    EXPECT_EQ(KXStatistics::correlation(mapOf({{"abcd", 3}, {"bcde", 1}, {"cdef", 7}}),
                                        mapOf({{"abcd", 6}, {"bcde", 2}, {"cdef", 14}})),
              1000000);
    EXPECT_EQ(KXStatistics::correlation(mapOf({{"aaaa", 1}}), mapOf({{"bbbb", 1}})), -1000000);
    const KXMapBasedStatistics text = mapOf({{"abc", 3}, {"bcd", 1}, {"cde", 7}});
    KXArrayBasedStatistics repeated(3, 4, 11, 59);
    repeated.insert(seq("abc"), 3);
    repeated.insert(seq("abc"), 3);
    repeated.insert(seq("bcd"), 1);
    repeated.insert(seq("cde"), 7);
    KXArrayBasedStatistics unordered(3, 3, 11, 59);
    unordered.insert(seq("cde"), 7);
    unordered.insert(seq("abc"), 3);
    unordered.insert(seq("bcd"), 1);
    // The walk: n = 4 and P = 59 with the repeat (the second abc is passed
    // over); n = 5 and P = 49 out of order (abc and bcd of the text pass
    // before cde, then the pattern's abc and bcd are left over).
    EXPECT_EQ(KXStatistics::correlation(text, repeated), 1000000);
    EXPECT_EQ(KXStatistics::correlation(text, unordered), 712 * 712);
}

TEST(KXStatisticsCorrelationTest, SearchedAndHashedLookUpsScoreAsTheWalk) {
    // The first short text is searched for in a long pattern, later texts
    // find its keys by hash; both must give what the item walk gives. The walk is forced by
    // sequences one byte longer than a key holds: only equality and the
    // frequencies count, so the scores must be the same.
    Items patternItems;
    KXMapBasedStatistics::Dictionary longPattern;
    for (int i = 0; i < 4096; ++i) {
        const std::string bytes = {static_cast<char>('a' + i / 256), static_cast<char>(i / 16),
                                   static_cast<char>(i % 16 * 7)};
        patternItems.emplace_back(bytes, static_cast<std::uint32_t>(i % 13 + 1));
        longPattern[seq("x" + bytes)] = patternItems.back().second;
    }
    const KXMapBasedStatistics walked(longPattern);
    KXArrayBasedStatistics pattern(3, 4096, walked.volume(), walked.squaresVolume());
    for (const auto &entry : patternItems) {
        pattern.insert(seq(entry.first), entry.second);
    }
    auto longer = [](const Items &entries) {
        Items result;
        for (const auto &entry : entries) {
            result.emplace_back("x" + entry.first, entry.second);
        }
        return result;
    };
    const std::string inside = {'a', 0, 7};
    const std::string alsoInside = {'c', 5, 14};
    Items manyItems;
    for (int i = 0; i < 1000; ++i) {
        manyItems.emplace_back(
            std::string{'a', static_cast<char>(i / 16 % 16), static_cast<char>(i % 16 * 7)},
            static_cast<std::uint32_t>(i % 5 + 1));
    }
    const std::vector<Items> texts = {
        {{inside, 4}},
        {{inside, 4}, {alsoInside, 2}, {"zzz", 9}},
        {{"zzz", 1}},
        manyItems,
        {{inside, 1}, {alsoInside, 30}},
    };
    // The first text is searched for in the pattern's keys; the later ones
    // are looked up by hash, made by the second.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::int32_t expected = KXStatistics::correlation(mapOf(longer(texts[i])), walked);
        EXPECT_EQ(KXStatistics::correlation(mapOf(texts[i]), pattern), expected) << i;
        EXPECT_EQ(KXStatistics::correlation(pattern, mapOf(texts[i])), expected) << i;
    }
}
