#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "KXMemoryInputStream.h"
#include "KXStreamImage.h"

namespace {

// A stream image over bytes in memory; counts the streams it makes.
class MemoryStreamImage : public KXStreamImage {
public:
    MemoryStreamImage(const std::string &bytes, std::uint32_t offset, std::uint32_t size,
                      bool opens = true, bool exists = true)
        : KXStreamImage("image/png", offset, size), myBytes(bytes), myOpens(opens),
          myExists(exists) {}

    KXSharedPtr<KXInputStream> inputStream() const override {
        if (!myExists) {
            return KXSharedPtr<KXInputStream>();
        }
        lastStream = new KXMemoryInputStream(myBytes, myOpens);
        myStream = KXSharedPtr<KXInputStream>(lastStream);
        return myStream;
    }

    mutable KXMemoryInputStream *lastStream = nullptr;

private:
    const std::string myBytes;
    const bool myOpens;
    const bool myExists;
    mutable KXSharedPtr<KXInputStream> myStream;
};

std::string data(const KXStreamImage &image) {
    KXSharedPtr<std::string> bytes = image.stringData();
    return bytes.isNull() ? std::string("<none>") : *bytes;
}

} // namespace

TEST(KXStreamImageTest, ReadsTheRegion) {
    struct Case {
        const char *what;
        std::uint32_t offset;
        std::uint32_t size;
        std::string bytes;
    };
    const Case cases[] = {
        {"a region", 2, 3, "234"},
        {"the whole stream", 0, 0, "0123456789"},
        {"size 0 from an offset: the opened size, counted from 0", 4, 0, "456789"},
        {"a stream that ends before the region does", 7, 10, "789"},
        {"an offset past the end", 20, 3, ""},
        {"a huge declared size", 8, 0xFFFFFFFFu, "89"},
        {"an offset past what a seek can reach", 0x80000000u, 3, "<none>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStreamImage image("0123456789", c.offset, c.size);
        EXPECT_EQ(data(image), c.bytes);
        ASSERT_NE(image.lastStream, nullptr);
        EXPECT_FALSE(image.lastStream->isOpen());
    }
}

TEST(KXStreamImageTest, KeepsTheOpenedSize) {
    // The stream's size replaces a size of 0 on first use, so a stream
    // that later grows still gives the first size.
    class GrowingImage : public KXStreamImage {
    public:
        GrowingImage() : KXStreamImage("image/gif", 0, 0) {}
        KXSharedPtr<KXInputStream> inputStream() const override {
            myText += "ab";
            return KXSharedPtr<KXInputStream>(new KXMemoryInputStream(myText));
        }
        mutable std::string myText;
    };
    GrowingImage image;
    EXPECT_EQ(data(image), "ab");
    EXPECT_EQ(data(image), "ab");
}

TEST(KXStreamImageTest, FailsWithoutBytes) {
    EXPECT_EQ(data(MemoryStreamImage("0123", 0, 4, false)), "<none>");
    EXPECT_EQ(data(MemoryStreamImage("0123", 0, 4, true, false)), "<none>");
    EXPECT_EQ(data(MemoryStreamImage("", 0, 0)), "<none>");
}

namespace {

// A stream that cannot tell its size (like a gzip file): it delivers
// length bytes, or never ends when length is SIZE_MAX.
class UnsizedStream : public KXInputStream {
public:
    explicit UnsizedStream(std::size_t length) : myLength(length) {}
    bool open() override {
        myOffset = 0;
        return true;
    }
    std::size_t read(char *buffer, std::size_t maxSize) override {
        const std::size_t count = std::min(maxSize, myLength - myOffset);
        if (buffer != nullptr) {
            std::memset(buffer, 'x', count);
        }
        myOffset += count;
        return count;
    }
    void close() override {}
    void seek(int offset, bool absoluteOffset) override {
        myOffset = std::min(myLength, absoluteOffset ? static_cast<std::size_t>(offset)
                                                     : myOffset + static_cast<std::size_t>(offset));
    }
    std::size_t offset() const override { return myOffset; }
    std::size_t openedSize() const override { return 0; }

private:
    const std::size_t myLength;
    std::size_t myOffset = 0;
};

class UnsizedImage : public KXStreamImage {
public:
    UnsizedImage(std::size_t length, std::uint32_t offset, std::uint32_t size)
        : KXStreamImage("image/jpeg", offset, size), myLength(length) {}
    KXSharedPtr<KXInputStream> inputStream() const override {
        return KXSharedPtr<KXInputStream>(new UnsizedStream(myLength));
    }

private:
    const std::size_t myLength;
};

} // namespace

// Compressed files cannot tell their size before they are read: a whole
// such file is read to its end, and no picture's bytes are read without
// bound, whatever the stream delivers or the book declares.
TEST(KXStreamImageTest, ReadsUnsizedStreamsWithinBounds) {
    EXPECT_EQ(data(UnsizedImage(5, 0, 0)), "xxxxx");
    EXPECT_EQ(data(UnsizedImage(5, 2, 0)), "xxx");
    EXPECT_EQ(data(UnsizedImage(5, 1, 2)), "xx");
    EXPECT_EQ(data(UnsizedImage(0, 0, 0)), "<none>");
    EXPECT_EQ(data(UnsizedImage(KXStreamImage::MaxEncodedSize, 0, 0)).size(),
              KXStreamImage::MaxEncodedSize);
    EXPECT_EQ(data(UnsizedImage(SIZE_MAX, 0, 0)), "<none>");
    EXPECT_EQ(data(UnsizedImage(SIZE_MAX, 0, 0xFFFFFFFFu)), "<none>");
}

// A picture is measured from its first bytes: no more than the limit is read
// from the stream, and a region declared larger than any picture may be is
// refused here (its whole read refuses it too).
TEST(KXStreamImageTest, ReadsAtMostTheHeadOfTheRegion) {
    struct Case {
        const char *what;
        std::uint32_t offset;
        std::uint32_t size;
        std::size_t limit;
        std::string bytes;
    };
    const Case cases[] = {
        {"the start of the whole stream", 0, 0, 4, "0123"},
        {"the start of a region", 3, 5, 2, "34"},
        {"a region shorter than the limit", 3, 2, 6, "34"},
        {"a stream that ends first", 6, 0, 9, "6789"},
        {"a region larger than any picture", 0, KXStreamImage::MaxEncodedSize + 1, 4, "<none>"},
        {"a limit of nothing", 0, 0, 0, "<none>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStreamImage image("0123456789", c.offset, c.size);
        const KXSharedPtr<std::string> head = image.headData(c.limit);
        EXPECT_EQ(head.isNull() ? std::string("<none>") : *head, c.bytes);
        if (image.lastStream != nullptr) {
            std::size_t read = 0;
            for (std::size_t count : image.lastStream->reads()) {
                read += count;
            }
            EXPECT_LE(read, c.limit);
            EXPECT_FALSE(image.lastStream->isOpen());
        }
    }
}
