#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../pdb/PalmTestDatabase.h"
#include "MergedStream.h"

namespace {

// Parts from strings; a part named "!" does not open.
class StringsStream : public MergedStream {
public:
    explicit StringsStream(std::vector<std::string> parts,
                           std::size_t limit = static_cast<std::size_t>(-1))
        : MergedStream(limit), myParts(std::move(parts)) {}
    int resets = 0;
    // What room() told each part as it was asked for.
    std::vector<std::size_t> rooms;

protected:
    KXSharedPtr<KXInputStream> nextStream() override {
        if (myNext >= myParts.size()) {
            return KXSharedPtr<KXInputStream>();
        }
        rooms.push_back(room());
        const std::string &part = myParts[myNext++];
        if (part == "!") {
            return KXSharedPtr<KXInputStream>(new ClosedStream());
        }
        return palmtest::memoryStream(part);
    }
    void resetStreams() override {
        myNext = 0;
        ++resets;
    }

private:
    class ClosedStream : public KXInputStream {
    public:
        bool open() override { return false; }
        std::size_t read(char *, std::size_t) override { return 0; }
        void close() override {}
        void seek(int, bool) override {}
        std::size_t offset() const override { return 0; }
        std::size_t openedSize() const override { return 0; }
    };

    std::vector<std::string> myParts;
    std::size_t myNext = 0;
};

std::string readSized(MergedStream &stream, std::size_t size) {
    std::string out(size, '\0');
    out.resize(stream.read(&out[0], size));
    return out;
}

} // namespace

TEST(MergedStreamTest, PartsEndWithALineFeed) {
    StringsStream stream({"ab", "cd"});
    ASSERT_TRUE(stream.open());
    EXPECT_EQ("ab\ncd\n", readSized(stream, 10));
    EXPECT_EQ("", readSized(stream, 10));
    EXPECT_EQ(6u, stream.offset());
    EXPECT_EQ(0u, stream.openedSize());

    // Small reads: a part is left only when a read of it comes up short.
    ASSERT_TRUE(stream.open());
    EXPECT_EQ(0u, stream.offset());
    std::vector<std::string> chunks;
    for (std::string chunk; !(chunk = readSized(stream, 2)).empty();) {
        chunks.push_back(chunk);
    }
    EXPECT_EQ((std::vector<std::string>{"ab", "\nc", "d\n"}), chunks);

    // Skipping counts the line feed too.
    ASSERT_TRUE(stream.open());
    stream.seek(3, false);
    EXPECT_EQ(3u, stream.offset());
    EXPECT_EQ("cd\n", readSized(stream, 10));

    // Backwards starts again from the first part.
    stream.seek(1, true);
    EXPECT_EQ("b\ncd\n", readSized(stream, 10));
}

TEST(MergedStreamTest, PartsThatDoNotOpen) {
    StringsStream none({});
    EXPECT_FALSE(none.open());
    EXPECT_EQ("", readSized(none, 10));

    StringsStream first({"!", "ab"});
    EXPECT_FALSE(first.open());

    // A later part that does not open ends the read after its line feed;
    // the next read counts one more line feed and goes on.
    StringsStream later({"ab", "!", "cd"});
    ASSERT_TRUE(later.open());
    EXPECT_EQ("ab\n", readSized(later, 10));
    EXPECT_EQ("\ncd\n", readSized(later, 10));
    EXPECT_EQ(7u, later.offset());
    later.close();
    EXPECT_EQ("", readSized(later, 10));
}

TEST(MergedStreamTest, ALimitEndsTheTextWhereverItFalls) {
    const struct {
        std::size_t limit;
        const char *text;
        std::vector<std::size_t> rooms;
    } cases[] = {
        {0, "", {0}},         {1, "a", {1}},           {3, "ab\n", {3}},
        {4, "ab\nc", {4, 1}}, {6, "ab\ncd\n", {6, 3}}, {100, "ab\ncd\n", {100, 97}},
    };
    for (const auto &c : cases) {
        StringsStream stream({"ab", "cd"}, c.limit);
        stream.open();
        EXPECT_EQ(c.text, readSized(stream, 10)) << c.limit;
        EXPECT_EQ("", readSized(stream, 10)) << c.limit;
        EXPECT_EQ(c.rooms, stream.rooms) << c.limit;
        // By small reads, and skipping, alike.
        stream.open();
        std::string small;
        for (std::string chunk; !(chunk = readSized(stream, 1)).empty();) {
            small += chunk;
        }
        EXPECT_EQ(c.text, small) << c.limit;
        stream.seek(1, true);
        EXPECT_EQ(std::string(c.text).substr(std::min<std::size_t>(1, c.limit)),
                  readSized(stream, 10))
            << c.limit;
    }
}
