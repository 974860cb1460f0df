/*
 * Runs RtfPlugin and RtfReaderStream over small RTF files written by the fixture, plus one sample
 * book from the test data. The kind of pass is a static flag on RtfReader: stream tests set it to
 * 1 first, and plugin tests check which value a call leaves behind. The stream is expected to
 * flatten a document into plain text no longer than a given limit, then serve it by read and seek.
 * The fixture restores the shared state after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "FormatModelSource.h"
#include "KXFile.h"
#include "KXTextModel.h"
#include "ReadingPassState.h"
#include "RtfPlugin.h"
#include "RtfReader.h"
#include "RtfReaderStream.h"

namespace {

class RtfPluginTest : public ::testing::Test {
protected:
    // The flag and the reading state are static and outlive the fixture, so a leftover 1 would
    // start the next test in a description pass.
    void TearDown() override {
        RtfReader::rtfDescriptionPass = 0;
        resetReadingState();
    }

    std::string streamText(const std::string &rtf, std::uint32_t limit = 50000) {
        RtfReader::rtfDescriptionPass = 1;
        RtfReaderStream stream(scope.writeFile("s.rtf", rtf), limit);
        EXPECT_TRUE(stream.open());
        std::string text(stream.openedSize(), '\0');
        // Asking for ten bytes more than exist checks that read returns the count it had, not the
        // count requested.
        EXPECT_EQ(stream.read(&text[0], text.size() + 10), text.size());
        stream.close();
        return text;
    }

    FormatsScope scope;
    RtfPlugin plugin;
};

TEST_F(RtfPluginTest, AcceptsRtfExtensionOnly) {
    const struct {
        const char *name;
        bool accepted;
    } cases[] = {{"/b/a.rtf", true},  {"/b/A.RTF", true}, {"/b/a.Rtf", true},
                 {"/b/a.txt", false}, {"/b/rtf", false},  {"/b/a.rtf.txt", false},
                 {"/b/a.rtfx", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(plugin.acceptsFile(KXFile(c.name)), c.accepted) << c.name;
    }
    EXPECT_EQ(plugin.iconName(), "rtf");
    EXPECT_FALSE(plugin.hasEmbeddedMetaInfo());
}

TEST_F(RtfPluginTest, DescriptionSettlesTheEncodingFromTheText) {
    const std::string path = std::string(QUILLO_TEST_DATA) + "/formats/rtf/book.rtf";
    BookRecord book(path);
    EXPECT_TRUE(plugin.readDescription(book));
    EXPECT_FALSE(book.encoding.empty());
    EXPECT_EQ(RtfReader::rtfDescriptionPass, 1);
    EXPECT_EQ(BookLoadingState, 0) << "a description pass leaves the device state alone";

    // In this mode the description still succeeds, but no encoding may be stored on the record.
    ShelfInfoMode = 1;
    BookRecord listed(path);
    EXPECT_TRUE(plugin.readDescription(listed));
    EXPECT_EQ(listed.encodingStores, 0);
    ShelfInfoMode = 0;

    // A file that cannot be opened still counts as described, whereas readModel reports false for
    // one.
    BookRecord missing("/nonexistent/book.rtf");
    EXPECT_TRUE(plugin.readDescription(missing));
}

TEST_F(RtfPluginTest, ModelReadUsesTheModelPass) {
    const std::string path = scope.writeFile("m.rtf", "{\\rtf1 one\\par two}");
    // Starting from 1 means the 0 checked below can only have been set by readModel.
    RtfReader::rtfDescriptionPass = 1;
    BookModel model{KXSharedPtr<BookRecord>()};
    FormatModelSource::record(model, path, "UTF-8");
    EXPECT_TRUE(plugin.readModel(model));
    EXPECT_EQ(RtfReader::rtfDescriptionPass, 0);
    EXPECT_EQ(paragraphTexts(*model.bookTextModel()), (std::vector<std::string>{"one", "two"}));

    BookModel missing{KXSharedPtr<BookRecord>()};
    FormatModelSource::record(missing, "/nonexistent/book.rtf", "UTF-8");
    EXPECT_FALSE(plugin.readModel(missing));
}

TEST_F(RtfPluginTest, StreamCollectsOnlyTheDocumentText) {
    EXPECT_EQ(streamText("{\\rtf1{\\info{\\title T}{\\author A}}}"), "");
    // Each delivered piece is followed by one space, and the escaped byte is a piece of its own,
    // hence the space between b and \xE9. Footnote text is kept; style names, picture data and
    // unknown starred groups are not.
    EXPECT_EQ(streamText("{\\rtf1{\\stylesheet{\\s0 Normal;}}a{\\footnote n}"
                         "{\\pict 0a0b}{\\*\\unknown u}b\\'e9}"),
              "a n b \xE9 ");
    // A piece that fills the room gets no space; later pieces are dropped.
    EXPECT_EQ(streamText("{\\rtf1 abcd{\\b ef}}", 4), "abcd");
    // Three letters and their space make exactly 4 bytes, so ef finds no room.
    EXPECT_EQ(streamText("{\\rtf1 abc{\\b ef}}", 4), "abc ");
    EXPECT_EQ(streamText("{\\rtf1 abc}", 0), "");
}

TEST_F(RtfPluginTest, StreamReadsAndSeeks) {
    RtfReader::rtfDescriptionPass = 1;
    RtfReaderStream stream(scope.writeFile("s.rtf", "{\\rtf1 0123456789abcdefghijklmnop}"), 100);
    ASSERT_TRUE(stream.open());
    // 26 characters plus the space after the piece.
    EXPECT_EQ(stream.openedSize(), 27u);
    char buffer[16] = {};
    EXPECT_EQ(stream.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(stream.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), "abcdefghij");
    // With true the offset counts from the start and is clamped to 0..27; with false it is
    // relative, so -7 from 27 gives 20.
    stream.seek(-5, true);
    EXPECT_EQ(stream.offset(), 0u);
    stream.seek(1000, true);
    EXPECT_EQ(stream.offset(), 27u);
    stream.seek(-7, false);
    EXPECT_EQ(stream.offset(), 20u);
    // A null buffer skips: the offset goes from 20 to 23, which leaves the 4 bytes read after
    // close.
    EXPECT_EQ(stream.read(nullptr, 3), 3u);
    stream.close();
    EXPECT_EQ(stream.read(buffer, 10), 4u);
    EXPECT_EQ(stream.offset(), 27u);

    RtfReaderStream missing("/nonexistent/book.rtf", 100);
    EXPECT_TRUE(missing.open());
    EXPECT_EQ(missing.openedSize(), 0u);
    EXPECT_EQ(missing.read(buffer, 10), 0u);
}

} // namespace
