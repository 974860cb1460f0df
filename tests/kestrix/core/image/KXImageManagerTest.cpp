/*
 * Tests how the image manager turns an image into pixels: which decoder gets the bytes, and how a
 * grid of pieces becomes one picture. MemoryImageManager stands in for a platform; it makes
 * in-memory data and records the calls to its decoder. BytesImage and GridImage feed it single
 * pictures and grids with chosen contents. The manager is a process-wide instance, so the fixture
 * replaces it before each test and deletes it afterwards. Counters in the helpers show not just
 * that input was refused but how early.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "ImageFixtures.h"
#include "KXImageManager.h"
#include "KXMultiImage.h"
#include "KXSingleImage.h"

using imagetest::MemoryImageData;

namespace {

// Hands out memory image data. Its "platform decoder" reads the made-up
// format "SIZE w h" (a picture of that size, pixels 0x123456) and records
// every call.
class MemoryImageManager : public KXImageManager {
public:
    KXSharedPtr<KXImageData> createData() const override {
        return KXSharedPtr<KXImageData>(new MemoryImageData());
    }
    bool convertImageDirect(const std::string &bytes, KXImageData &data) const override {
        // Recorded before the bytes are looked at, so calls that fail are listed as well; the
        // tests use this to tell "not asked" from "asked and refused".
        directCalls.push_back(bytes);
        int width = 0;
        int height = 0;
        if (std::sscanf(bytes.c_str(), "SIZE %d %d", &width, &height) != 2) {
            return false;
        }
        data.init(width, height);
        // Pictures above 10000 pixels get their size but are not painted, which keeps the tests
        // with large sizes fast. setPixel does not step on, so each pixel is followed by moveX,
        // and each row starts with setPosition.
        for (int y = 0; y < height && width * height <= 10000; ++y) {
            data.setPosition(0, y);
            for (int x = 0; x < width; ++x) {
                data.setPixel(0x12, 0x34, 0x56);
                data.moveX(1);
            }
        }
        return true;
    }

    // Mutable because convertImageDirect is const in the base class.
    mutable std::vector<std::string> directCalls;
};

class BytesImage : public KXSingleImage {
public:
    // With present false, stringData() gives a null pointer, as for an image that cannot be read;
    // an empty text with present true is a different case.
    BytesImage(const std::string &mimeType, const std::string &bytes, bool present = true)
        : KXSingleImage(mimeType), myBytes(bytes), myPresent(present) {}
    KXSharedPtr<std::string> stringData() const override {
        return myPresent ? KXSharedPtr<std::string>(new std::string(myBytes))
                         : KXSharedPtr<std::string>();
    }

private:
    const std::string myBytes;
    const bool myPresent;
};

// A grid whose pieces are given by (row, column); missing ones are empty.
class GridImage : public KXMultiImage {
public:
    GridImage(unsigned rows, unsigned columns) : myRows(rows), myColumns(columns) {}
    unsigned rows() const override { return myRows; }
    unsigned columns() const override { return myColumns; }
    KXSharedPtr<KXImage> subImage(unsigned row, unsigned column) const override {
        // Counted before the lookup, so asking for a piece that was never set counts too.
        ++subImageCalls;
        auto it = myPieces.find({row, column});
        return it == myPieces.end() ? KXSharedPtr<KXImage>() : it->second;
    }
    // Takes ownership of the piece, which must come from new and must not be handed over twice.
    void set(unsigned row, unsigned column, KXImage *piece) {
        myPieces[{row, column}] = KXSharedPtr<KXImage>(piece);
    }

    mutable int subImageCalls = 0;

private:
    const unsigned myRows;
    const unsigned myColumns;
    std::map<std::pair<unsigned, unsigned>, KXSharedPtr<KXImage>> myPieces;
};

// A uniform grey Palm bitmap (8 bits, system palette grey index).
std::string palmGrey(unsigned width, unsigned height, unsigned char index) {
    std::string out;
    auto put16 = [&](unsigned value) {
        out.push_back(static_cast<char>(value >> 8));
        out.push_back(static_cast<char>(value & 0xFF));
    };
    put16(width);
    put16(height);
    put16(width);
    put16(0);
    out.push_back(8);
    out.push_back(1);
    out.append(6, '\0');
    out.append(static_cast<std::size_t>(width) * height, static_cast<char>(index));
    return out;
}

class KXImageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance that is already there would make installInstance refuse the new one, so any
        // left over in this process goes first.
        KXImageManager::deleteInstance();
        myManager = new MemoryImageManager();
        ASSERT_TRUE(KXImageManager::installInstance(myManager));
    }
    void TearDown() override { KXImageManager::deleteInstance(); }

    MemoryImageManager &manager() { return *myManager; }

    static const MemoryImageData &memory(const KXSharedPtr<KXImageData> &data) {
        // The cast is valid because createData() above makes nothing but MemoryImageData; the
        // reference lives only as long as the shared pointer passed in.
        return static_cast<const MemoryImageData &>(*data);
    }

private:
    // Not owned: deleteInstance() in TearDown destroys the manager.
    MemoryImageManager *myManager = nullptr;
};

} // namespace

TEST_F(KXImageManagerTest, InstallsOneInstance) {
    EXPECT_TRUE(KXImageManager::hasInstance());
    EXPECT_EQ(&KXImageManager::Instance(), &manager());
    // A second manager is refused (and deleted: the sanitizers watch).
    EXPECT_FALSE(KXImageManager::installInstance(new MemoryImageManager()));
    EXPECT_EQ(&KXImageManager::Instance(), &manager());
}

TEST_F(KXImageManagerTest, PalmTypeGoesToThePalmDecoderExactly) {
    const std::string bitmap = palmGrey(2, 1, 255);
    KXSharedPtr<KXImageData> data = manager().imageData(BytesImage("image/palm", bitmap));
    ASSERT_FALSE(data.isNull());
    // Index 255 is black in the system palette. The second pixel is checked, so a row that was not
    // fully drawn would show.
    EXPECT_EQ(memory(data).pixel(1, 0), 0x000000u);
    EXPECT_TRUE(manager().directCalls.empty());

    // Another letter case is another type: the platform gets the bytes.
    EXPECT_TRUE(manager().imageData(BytesImage("IMAGE/PALM", bitmap)).isNull());
    ASSERT_EQ(manager().directCalls.size(), 1u);
    EXPECT_EQ(manager().directCalls[0], bitmap);

    KXSharedPtr<KXImageData> direct = manager().imageData(BytesImage("image/png", "SIZE 3 2"));
    ASSERT_FALSE(direct.isNull());
    EXPECT_EQ(direct->width(), 3);
    EXPECT_EQ(direct->height(), 2);
}

TEST_F(KXImageManagerTest, MissingOrUndecodableBytesGiveNothing) {
    EXPECT_TRUE(manager().imageData(BytesImage("image/png", "", false)).isNull());
    EXPECT_TRUE(manager().imageData(BytesImage("image/png", "")).isNull());
    // Neither null nor empty bytes reach the platform decoder. The check has to stand before the
    // last case, which does call it.
    EXPECT_TRUE(manager().directCalls.empty());
    EXPECT_TRUE(manager().imageData(BytesImage("image/palm", "short")).isNull());
    EXPECT_TRUE(manager().imageData(BytesImage("image/jpeg", "not a picture")).isNull());

    EXPECT_TRUE(BytesImage("image/palm", palmGrey(1, 1, 0)).isValid());
    EXPECT_FALSE(BytesImage("image/palm", "short").isValid());
    EXPECT_FALSE(BytesImage("image/png", "", false).isValid());
}

TEST_F(KXImageManagerTest, AssemblesAGrid) {
    GridImage grid(2, 2);
    // Four neighbouring palette indexes give four different greys, so a piece in the wrong place
    // is noticed: 215 is 0x111111, 216 is 0x222222, 217 is 0x444444 and 218 is 0x555555.
    grid.set(0, 0, new BytesImage("image/palm", palmGrey(10, 10, 215)));
    grid.set(0, 1, new BytesImage("image/palm", palmGrey(10, 10, 216)));
    grid.set(1, 0, new BytesImage("image/palm", palmGrey(10, 10, 217)));
    grid.set(1, 1, new BytesImage("image/palm", palmGrey(10, 10, 218)));
    EXPECT_TRUE(grid.isValid());
    KXSharedPtr<KXImageData> data = manager().imageData(grid);
    ASSERT_FALSE(data.isNull());
    const MemoryImageData &picture = memory(data);
    EXPECT_EQ(picture.width(), 20);
    EXPECT_EQ(picture.height(), 20);
    EXPECT_EQ(picture.pixel(0, 0), 0x111111u);
    EXPECT_EQ(picture.pixel(9, 9), 0x111111u);
    // pixel() takes x before y, while set() takes row before column: (10, 0) is the first pixel of
    // the piece in row 0, column 1. With (9, 9) it checks both sides of the seam.
    EXPECT_EQ(picture.pixel(10, 0), 0x222222u);
    EXPECT_EQ(picture.pixel(0, 10), 0x444444u);
    EXPECT_EQ(picture.pixel(19, 19), 0x555555u);
}

TEST_F(KXImageManagerTest, AssemblesUnevenColumnsAndRows) {
    GridImage grid(2, 2);
    // The columns are 3 and 5 wide and the rows 4 and 2 high, so the whole is 8 x 6. Pieces from
    // both decoders are mixed: the left column is 0x123456, the right one black.
    grid.set(0, 0, new BytesImage("image/png", "SIZE 3 4"));
    grid.set(0, 1, new BytesImage("image/palm", palmGrey(5, 4, 255)));
    grid.set(1, 0, new BytesImage("image/png", "SIZE 3 2"));
    grid.set(1, 1, new BytesImage("image/palm", palmGrey(5, 2, 255)));
    KXSharedPtr<KXImageData> data = manager().imageData(grid);
    ASSERT_FALSE(data.isNull());
    const MemoryImageData &picture = memory(data);
    EXPECT_EQ(picture.width(), 8);
    EXPECT_EQ(picture.height(), 6);
    EXPECT_EQ(picture.pixel(2, 5), 0x123456u);
    EXPECT_EQ(picture.pixel(3, 0), 0x000000u);
    EXPECT_EQ(picture.pixel(7, 5), 0x000000u);
}

TEST_F(KXImageManagerTest, RefusesGridsThatDoNotFit) {
    struct Case {
        const char *what;
        GridImage *grid;
    };
    GridImage noRows(0, 2);
    GridImage noColumns(2, 0);
    // The second piece is left unset, so subImage() returns null for it.
    GridImage missing(1, 2);
    missing.set(0, 0, new BytesImage("image/png", "SIZE 2 2"));
    GridImage undecodable(1, 2);
    undecodable.set(0, 0, new BytesImage("image/png", "SIZE 2 2"));
    undecodable.set(0, 1, new BytesImage("image/png", "broken"));
    // Pieces in one row must agree in height and pieces in one column in width; these two grids
    // each break one of the rules by a single pixel.
    GridImage heights(1, 2);
    heights.set(0, 0, new BytesImage("image/png", "SIZE 2 2"));
    heights.set(0, 1, new BytesImage("image/png", "SIZE 2 3"));
    GridImage widths(2, 1);
    widths.set(0, 0, new BytesImage("image/png", "SIZE 2 2"));
    widths.set(1, 0, new BytesImage("image/png", "SIZE 3 2"));
    const Case cases[] = {
        {"no rows", &noRows},         {"no columns", &noColumns},
        {"missing piece", &missing},  {"undecodable piece", &undecodable},
        {"heights differ", &heights}, {"widths differ", &widths},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryImageData data;
        // The same refusal is checked three ways: converting into given data, isValid(), and
        // imageData(), which must give null and not a partly filled picture.
        EXPECT_FALSE(manager().convertMultiImage(*c.grid, data));
        EXPECT_FALSE(c.grid->isValid());
        EXPECT_TRUE(manager().imageData(*c.grid).isNull());
    }
}

// Pieces that are each allowed may add up to a picture that is not; the
// grid is refused before the whole picture is allocated.
TEST_F(KXImageManagerTest, RefusesGridsLargerThanAnyPicture) {
    // Each piece has 2048 * 2048 = 4194304 pixels, and three side by side make 12582912.
    GridImage wide(1, 3);
    for (unsigned column = 0; column < 3; ++column) {
        wide.set(0, column, new BytesImage("image/png", "SIZE 2048 2048"));
    }
    MemoryImageData data;
    EXPECT_FALSE(manager().convertMultiImage(wide, data));
    // Pieces are decoded into data of their own, so a count of 0 here means that the whole picture
    // was never set up.
    EXPECT_EQ(data.initCount, 0);

    // A grid of more pieces than pixels allowed is refused before any piece
    // is decoded.
    GridImage many(1u << 13, 1u << 12);
    EXPECT_FALSE(manager().convertMultiImage(many, data));
    // The grid has 8192 * 4096 = 33554432 places and no piece set. It would be refused for a
    // missing piece in any case; the count of 0 proves that the number of places alone was enough.
    EXPECT_EQ(many.subImageCalls, 0);
}
