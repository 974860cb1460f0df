/*
 * Checks that KXCharSequence turns bytes into hex text and back, and that each sequence owns its
 * own array. The conversion tests include zero bytes and bytes above 0x7f; the ownership tests
 * cover empty input, copying, assignment and self-assignment.
 */
#include <gtest/gtest.h>

#include <string>

#include "KXCharSequence.h"

namespace {

// An empty sequence has a null data pointer, so the empty string is returned without using it.
std::string bytesOf(const KXCharSequence &sequence) {
    return sequence.size() == 0 ? std::string() : std::string(sequence.data(), sequence.size());
}

TEST(KXCharSequenceTest, FromHexStringReadsTheDigitsOfEachGroup) {
    // Groups start five characters apart and their digits sit at offsets 2 and 3, so "zz41-zz62"
    // reads as 41 and 62. For "0xFF" the sum is 22 * 16 + 22 = 374, whose low byte is 118, or
    // 0x76.
    const struct {
        const char *text;
        std::string bytes;
    } cases[] = {
        {"0x41 0x62", "Ab"},
        {"0x41 0x62 ", "Ab"}, // a trailing blank is optional
        {"0x41", "A"},
        {"0xff", "\xff"},
        // Upper-case letters count as digits: each F is worth 22.
        {"0xFF", std::string(1, '\x76')},
        {"0x00 0x7f 0x80", std::string("\x00\x7f\x80", 3)},
        // Only the two digits are examined.
        {"zz41-zz62", "Ab"},
        {"", ""},
        {"0x4", ""}, // too short for one group
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bytesOf(KXCharSequence::fromHexString(c.text)), c.bytes) << c.text;
    }
}

TEST(KXCharSequenceTest, ToHexStringWritesLowerCaseGroups) {
    EXPECT_EQ(KXCharSequence("Ab", 2).toHexString(), "0x41 0x62");
    // The explicit length keeps the zero byte in the middle from ending the input.
    EXPECT_EQ(KXCharSequence("\xff\x00\x0a", 3).toHexString(), "0xff 0x00 0x0a");
    EXPECT_EQ(KXCharSequence().toHexString(), "");
    const std::string every = [] {
        std::string all;
        // The counter is an int because a char could never reach 256 and the loop would not end.
        for (int i = 0; i < 256; ++i) {
            all += static_cast<char>(i);
        }
        return all;
    }();
    const KXCharSequence sequence(every.data(), 256);
    EXPECT_EQ(bytesOf(KXCharSequence::fromHexString(sequence.toHexString())), every);
}

TEST(KXCharSequenceTest, EmptySequencesHoldNoArray) {
    const KXCharSequence empty("abc", 0);
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.data(), nullptr);
    // A negative length counts as zero, and the source bytes are ignored.
    const KXCharSequence negative("abc", -3);
    EXPECT_EQ(negative.size(), 0);
    const KXCharSequence copy(empty);
    EXPECT_EQ(copy.data(), nullptr);
    // This sequence holds bytes first, so the assignment must also drop the old array.
    KXCharSequence assigned("xy", 2);
    assigned = empty;
    EXPECT_EQ(assigned.size(), 0);
    EXPECT_EQ(assigned.data(), nullptr);
}

TEST(KXCharSequenceTest, CopiesAreDeepAndSelfAssignmentKeepsTheBytes) {
    char source[] = {'a', 'b', 'c'};
    KXCharSequence original(source, 3);
    // Changing the source afterwards shows that the constructor copied the bytes and did not keep
    // the pointer.
    source[0] = 'z';
    EXPECT_EQ(bytesOf(original), "abc");

    KXCharSequence copy(original);
    EXPECT_NE(copy.data(), original.data());
    KXCharSequence assigned("longer text", 11);
    assigned = original;
    EXPECT_EQ(bytesOf(assigned), "abc");
    EXPECT_NE(assigned.data(), original.data());

    KXCharSequence &self = assigned;
    // An assignment that released its own array before copying from the right-hand side would lose
    // the bytes here.
    assigned = self;
    EXPECT_EQ(bytesOf(assigned), "abc");
}

} // namespace
