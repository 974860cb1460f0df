#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KXTextWord.h"

namespace {

std::vector<int> markStarts(const KXTextWord &word) {
    std::vector<int> starts;
    for (const KXTextMark *mark = word.marks(); mark != nullptr; mark = mark->next) {
        starts.push_back(mark->start);
    }
    return starts;
}

} // namespace

TEST(KXTextWordTest, LengthCountsCharactersNotBytes) {
    const std::string text = "\xE4\xB8\xAD"
                             "ab\xC3\xA9";
    KXTextWord one(text.data(), 3, 10, 0);
    EXPECT_EQ(one.size(), 3);
    EXPECT_EQ(one.length(), 1);
    EXPECT_EQ(one.paragraphOffset(), 10);
    EXPECT_EQ(one.width(), -1);
    EXPECT_EQ(one.kind(), 0);
    KXTextWord all(text.data(), static_cast<std::uint16_t>(text.size()), 0, 1);
    EXPECT_EQ(all.length(), 4);
    EXPECT_EQ(all.bidiLevel(), 1);
}

TEST(KXTextWordTest, MarksStayOrderedByStart) {
    const std::string text = "word";
    KXTextWord word(text.data(), 4, 0, 0);
    KXTextMark *firstTwo = word.addMark(2, 1);
    word.addMark(5, 1);
    word.addMark(9, 1);
    word.addMark(2, 7);
    word.addMark(-4, 20);
    EXPECT_EQ(markStarts(word), (std::vector<int>{-4, 2, 2, 5, 9}));
    // Equal starts keep the order they came in.
    EXPECT_EQ(word.marks()->next, firstTwo);
    EXPECT_EQ(firstTwo->next->length, 7);
    EXPECT_EQ(word.marks()->length, 20);
}

TEST(KXTextWordTest, ManyMarksAreAllFreed) {
    const std::string text = "word";
    KXTextWord word(text.data(), 4, 0, 0);
    for (int i = 0; i < 1000; ++i) {
        word.addMark(i, 1);
    }
    EXPECT_EQ(markStarts(word).size(), 1000u);
}
