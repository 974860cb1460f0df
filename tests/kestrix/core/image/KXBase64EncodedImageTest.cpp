#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "KXBase64EncodedImage.h"

namespace {

std::string decoded(const std::string &text) {
    KXBase64EncodedImage image("image/png");
    image.addData(std::vector<std::string>{text});
    KXSharedPtr<std::string> bytes = image.stringData();
    return bytes.isNull() ? std::string("<none>") : *bytes;
}

} // namespace

// Texts written by base64 (wrapped and unwrapped; 0, 1 and 2 bytes in the
// last group) and a PNG decode to what base64 -d gives.
TEST(KXBase64EncodedImageTest, DecodesLikeBase64) {
    for (const char *name : {"blob300.b64", "blob301.b64", "blob302.b64", "blob300-unwrapped.b64",
                             "blob301-unwrapped.b64", "blob302-unwrapped.b64", "color.png.b64"}) {
        SCOPED_TRACE(name);
        const std::string text = imagetest::readFixture(name);
        const std::string expected = imagetest::readFixture(std::string(name) + ".expected");
        ASSERT_FALSE(text.empty());
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(decoded(text), expected);

        // Blanks, tabs and line breaks anywhere change nothing.
        std::string spaced;
        for (std::size_t i = 0; i < text.size(); ++i) {
            spaced += text[i];
            spaced += (i % 3 == 0) ? " " : (i % 7 == 0) ? "\r\n\t" : "";
        }
        EXPECT_EQ(decoded(spaced), expected);
    }
}

TEST(KXBase64EncodedImageTest, DecodesGroupEnds) {
    struct Case {
        const char *text;
        std::string bytes;
    };
    const Case cases[] = {
        {"QQ==", "A"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {"QUJDRA==", "ABCD"},
        {"QUJ", "AB"},
        {"QQ", "A"},
        {"Q", ""},
        {"QUJD\nRA=\n=", "ABCD"},
        {"Q!U@J#D", "ABC"},
        {"/+/+", "\xFF\xEF\xFE"},
        {"AAAA", std::string(3, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decoded(c.text), c.bytes);
    }
}

TEST(KXBase64EncodedImageTest, CollectsPiecesAndDecodesOnce) {
    KXBase64EncodedImage image("image/jpeg");
    EXPECT_EQ(image.mimeType(), "image/jpeg");
    EXPECT_TRUE(image.stringData().isNull());

    KXBase64EncodedImage pieces("image/jpeg");
    pieces.addData(std::vector<std::string>{"QU", "JD\n", "R"});
    pieces.addData("xxA==yy", 2, 3);
    pieces.addData("QUJD", 10, 3); // past the end of the text: nothing
    KXSharedPtr<std::string> first = pieces.stringData();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(*first, "ABCD");

    // Decoded once: later text changes nothing and the same bytes come back.
    pieces.addData(std::vector<std::string>{"QUJD"});
    KXSharedPtr<std::string> second = pieces.stringData();
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(*second, "ABCD");

    // A length past the end of the text takes what is there.
    KXBase64EncodedImage cut("image/jpeg");
    cut.addData("xxQQ==", 2, 100);
    ASSERT_FALSE(cut.stringData().isNull());
    EXPECT_EQ(*cut.stringData(), "A");
}
