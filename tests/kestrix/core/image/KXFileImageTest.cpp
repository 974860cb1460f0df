#include <gtest/gtest.h>

#include "../filesystem/KXTestFSManager.h"
#include "ImageFixtures.h"
#include "KXFileImage.h"
#include "KXPalmBitmapDecoder.h"

namespace {

std::string data(const KXFileImage &image) {
    KXSharedPtr<std::string> bytes = image.stringData();
    return bytes.isNull() ? std::string("<none>") : *bytes;
}

} // namespace

TEST(KXFileImageTest, ReadsFilesRegionsAndMembers) {
    installTestFSManager();
    const std::string blob = imagetest::readFixture("blob300.b64.expected");
    const std::string palm = imagetest::readFixture("depth8-rle.palm");
    ASSERT_EQ(blob.size(), 300u);
    ASSERT_FALSE(palm.empty());

    EXPECT_EQ(data(KXFileImage("image/png", imagetest::fixturePath("blob300.b64.expected"))), blob);
    EXPECT_EQ(data(KXFileImage("image/png", imagetest::fixturePath("blob300.b64.expected"), 10, 5)),
              blob.substr(10, 5));
    // A member of a zip archive and a gzip-compressed file.
    EXPECT_EQ(
        data(KXFileImage("image/palm", imagetest::fixturePath("book.zip") + ":images/c.palm")),
        palm);
    EXPECT_EQ(data(KXFileImage("image/palm", imagetest::fixturePath("depth16.palm.gz"))),
              imagetest::readFixture("depth16.palm"));

    EXPECT_EQ(data(KXFileImage("image/png", imagetest::fixturePath("no-such-file.png"))), "<none>");
    EXPECT_EQ(data(KXFileImage("image/png", imagetest::fixturePath("book.zip") + ":images/none")),
              "<none>");
}

TEST(KXFileImageTest, DecodesAMemberBitmap) {
    installTestFSManager();
    KXFileImage image("image/palm", imagetest::fixturePath("book.zip") + ":images/c.palm");
    KXSharedPtr<std::string> bytes = image.stringData();
    ASSERT_FALSE(bytes.isNull());
    imagetest::MemoryImageData decoded;
    ASSERT_TRUE(KXPalmBitmapDecoder::decode(*bytes, decoded));
    EXPECT_EQ(decoded.picture(),
              imagetest::readPnm(imagetest::readFixture("depth8-rle.expected.pnm")));
}
