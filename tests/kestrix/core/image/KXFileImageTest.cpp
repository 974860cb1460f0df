/*
 * Checks that KXFileImage yields the right bytes for a whole file, a region of a file, a zip
 * member and a gzip-compressed file, and none for a missing one. Expected bytes come from the same
 * fixtures, read directly with readFixture. Paths are resolved through the file system manager, so
 * every test installs it before it makes an image. Further tests cover copies and the way from a
 * zip member to decoded pixels.
 */
#include <gtest/gtest.h>

#include "../filesystem/KXTestFSManager.h"
#include "ImageFixtures.h"
#include "KXFileImage.h"
#include "KXPalmBitmapDecoder.h"

namespace {

// Turns a null result into a visible text, so that a failed read differs from a file that was read
// but is empty.
std::string data(const KXFileImage &image) {
    KXSharedPtr<std::string> bytes = image.stringData();
    return bytes.isNull() ? std::string("<none>") : *bytes;
}

} // namespace

TEST(KXFileImageTest, ReadsFilesRegionsAndMembers) {
    installTestFSManager();
    const std::string blob = imagetest::readFixture("blob300.b64.expected");
    const std::string palm = imagetest::readFixture("depth8-rle.palm");
    // The region test below takes bytes 10 to 14, so the fixture has to be present and of the
    // known length; otherwise two empty texts could match.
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

// A copy lives on its own and reads the same region, of a file or of a
// member, again.
TEST(KXFileImageTest, ACopyReadsTheSameRegion) {
    installTestFSManager();
    const std::string blob = imagetest::fixturePath("blob300.b64.expected");
    const std::string member = imagetest::fixturePath("book.zip") + ":images/c.palm";
    const struct {
        const char *what;
        std::string path;
        std::uint32_t offset;
        std::uint32_t size;
    } cases[] = {
        {"a region of a file", blob, 10, 5},
        {"a whole file", blob, 0, 0},
        {"a zip member", member, 0, 0},
        {"no such file", imagetest::fixturePath("no-such-file.png"), 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the block so that the original image is destroyed before the copy is
        // read. A copy that leaned on the original would fail here, above all under a sanitizer.
        KXSharedPtr<KXSingleImage> copy;
        {
            const KXFileImage image("image/png", c.path, c.offset, c.size);
            copy = image.copy();
            ASSERT_FALSE(copy.isNull());
            EXPECT_EQ(copy->mimeType(), "image/png");
        }
        const KXSharedPtr<std::string> bytes = copy->stringData();
        EXPECT_EQ(bytes.isNull() ? std::string("<none>") : *bytes,
                  data(KXFileImage("image/png", c.path, c.offset, c.size)));
    }
}

TEST(KXFileImageTest, DecodesAMemberBitmap) {
    installTestFSManager();
    KXFileImage image("image/palm", imagetest::fixturePath("book.zip") + ":images/c.palm");
    KXSharedPtr<std::string> bytes = image.stringData();
    ASSERT_FALSE(bytes.isNull());
    imagetest::MemoryImageData decoded;
    // The member is the same bitmap as depth8-rle.palm, so its pixels can be checked against that
    // fixture's expected picture.
    ASSERT_TRUE(KXPalmBitmapDecoder::decode(*bytes, decoded));
    EXPECT_EQ(decoded.picture(),
              imagetest::readPnm(imagetest::readFixture("depth8-rle.expected.pnm")));
}
