/*
 * Checks RtfReader by feeding it RTF bytes and comparing the list of events RtfRecordingReader
 * logs for them. Most tests use a description pass, which SetUp selects; the ones about stopping
 * and resuming switch to a model pass by clearing the flag. Those steer the reader through global
 * state: block size, hooks, and the saved position from which a later reader continues. Event
 * strings start with a short tag, such as t: for text, u: for Unicode characters, f: for a font
 * style, d: for a destination and par for a break.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookReader.h"
#include "ReadingPassState.h"
#include "RtfReader.h"
#include "RtfRecordingReader.h"

namespace {

using Events = std::vector<std::string>;

// Puts the reading settings back as the tests found them.
class RtfReaderTest : public ::testing::Test {
protected:
    void SetUp() override { RtfReader::rtfDescriptionPass = 1; }
    // Assigning default hooks drops the lambdas a test installed, which would otherwise stop
    // passes in later tests.
    void TearDown() override {
        RtfReader::rtfDescriptionPass = 0;
        RtfReader::blockSize = 4096;
        RtfReader::stopWaitBlocks = 16;
        ReadingPassHooks::installed() = ReadingPassHooks();
        Sd_Data_Io_Error = 0;
    }

    // One description pass over the bytes.
    Events read(const std::string &rtf, bool *result = nullptr) {
        const std::string path = scope.writeFile("doc.rtf", rtf);
        // A new reader for each call keeps group, style and destination state from leaking between
        // cases.
        RtfRecordingReader reader;
        const bool ok = reader.readDocument(path);
        if (result != nullptr) {
            *result = ok;
        }
        return reader.events;
    }

    FormatsScope scope;
};

struct Case {
    const char *rtf;
    Events events;
};

TEST_F(RtfReaderTest, TokenizerCases) {
    // Style events mark changes only, so \b\b gives one f:0=1 and \b0 on plain text gives none.
    // Closing a group restores the outer styles, alignment and destination. Picture events carry
    // the file offset and length of the data: in {\pict\pngblip 89504E47} the brace, two control
    // words and a space fill bytes 0 to 14, so the data is 15 8. The literal for a\'e9b is split
    // because a following b would be read as another hex digit of \xE9.
    const Case cases[] = {
        {"{\\b bold}", {"f:0=1", "t:bold", "f:0=0"}},
        {"\\b0 x", {"t:x"}},
        {"\\b x\\b0 \\b1 y\\b0 \\b-5 z",
         {"f:0=1", "t:x", "f:0=0", "f:0=1", "t:y", "f:0=0", "f:0=1", "t:z"}},
        {"a\\par\\pard b\\par c", {"t:a", "par", "t:b", "par", "t:c"}},
        {"a\\'e9b",
         {"t:a\xE9"
          "b"}},
        {"\\'4}x", {"t:\x04x"}},
        {"{\\*\\unknownword text}after", {"d:1-", "d:0+", "t:after"}},
        {"{\\*\\title X}", {"d:3+", "t:X", "d:3-", "d:0+"}},
        {"{\\pict\\pngblip 89504E47}", {"d:5+", "t:89504E47", "p:image/png 15 8", "d:5-", "d:0+"}},
        {"{\\pict\\pngblip 0A{\\x}}", {"d:5+", "t:0A", "p:image/png 15 5", "d:5-", "d:0+"}},
        {"\\bin3 abcdef", {"t:abcdef"}},
        {"\\bin0 x", {"t:x"}},
        {"a\nb\rc", {"t:abc"}},
        {"\\b\\b x\\b0 ", {"f:0=1", "t:x", "f:0=0"}},
        {"\\i\\plain ", {"f:1=1", "f:1=0"}},
        {"\\ansicpg1251 \\ansicpg x", {"c:1251", "t:x"}},
        {"\\~\\_", {"u:\xC2\xA0-"}},
        {"\\emdash\\lquote\\rdblquote\\bullet ",
         {"u:\xE2\x80\x94\xE2\x80\x98\xE2\x80\x9D\xE2\x80\xA2"}},
        {"\\u1046?x", {"u:\xD0\x96", "t:x"}},
        {"\\uc0\\u1046 x", {"u:\xD0\x96", "t:x"}},
        {"\\uc2\\u1046\\'3f?x", {"u:\xD0\x96", "t:x"}},
        {"{\\uc3\\u1046 ab}c", {"u:\xD0\x96", "t:c"}},
        {"\\u-3913?", {"u:\xEF\x82\xB7"}},
        {"\\u55348?\\u56606?", {"u:\xF0\x9D\x84\x9E"}},
        {"\\u56606?", {"u:\xEF\xBF\xBD"}},
        {"\\u?x", {"t:?x"}},
        {"\\ul a\\ulnone b\\ul0 c\\ul1 d", {"f:2=1", "t:a", "f:2=0", "t:bc", "f:2=1", "t:d"}},
        {"{\\pict\\pict\\jpegblip ab}", {"d:5+", "t:ab", "p:image/jpeg 21 2", "d:5-", "d:0+"}},
        {"\\s12 \\s x", {"t:x"}},
        {"\\qc\\qc\\pard ", {"a:3", "a:0"}},
        {"{\\fonttbl{\\f0 Times;}}x", {"d:1+", "d:1-", "d:0+", "t:x"}},
        {"{\\footnote a{\\fonttbl b}c}",
         {"d:7+", "t:a", "d:1+", "d:1-", "d:7+", "t:c", "d:7-", "d:0+"}},
        {"a\\tab b\\line c", {"t:a", "u:\t", "t:b", "par", "t:c"}},
        {"\\qc{\\b\\i\\ql x}", {"a:3", "f:0=1", "f:1=1", "a:1", "t:x", "f:1=0", "f:0=0", "a:3"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(read(std::string(c.rtf, std::char_traits<char>::length(c.rtf))), c.events)
            << c.rtf;
    }
}

TEST_F(RtfReaderTest, ResultTellsWhetherEveryGroupClosed) {
    bool ok = false;
    // A closing brace with no open group ends the reading at once, and text before it is still
    // delivered.
    EXPECT_EQ(read("}a", &ok), Events{});
    EXPECT_FALSE(ok);
    EXPECT_EQ(read("a}b", &ok), Events{"t:a"});
    EXPECT_FALSE(ok);
    read("{\\rtf1 {a}", &ok);
    EXPECT_TRUE(ok) << "a description pass that reaches the end reports success";
    read("{\\rtf1 {a}}", &ok);
    EXPECT_TRUE(ok);
    // A malformed escape gives its leading digits; an unfinished one at
    // the end gives nothing.
    EXPECT_EQ(read("\\'zz\\'A"), Events{std::string("t:\0", 3)});
    // Nesting beyond any document ends the reading.
    RtfReader::rtfDescriptionPass = 0;
    EXPECT_EQ(read(std::string(RtfReader::MaxGroupDepth + 1, '{') + "x", &ok), Events{});
    EXPECT_FALSE(ok);
    // Both zeros show that the failed pass is over and leaves nothing to resume.
    EXPECT_EQ(BookLoadingState, 0);
    EXPECT_EQ(BookPartlyRead, 0);
}

TEST_F(RtfReaderTest, MissingFileFails) {
    RtfRecordingReader reader;
    EXPECT_FALSE(reader.readDocument("/nonexistent/doc.rtf"));
    EXPECT_TRUE(reader.events.empty());
}

TEST_F(RtfReaderTest, TextComesInRunsNotBytes) {
    // The file is 3008 bytes and fits one default block of 4096, so no block edge can split the
    // run.
    const std::string path = scope.writeFile("run.rtf", "{\\rtf1 " + std::string(3000, 'x') + "}");
    RtfRecordingReader reader;
    reader.readDocument(path);
    EXPECT_EQ(reader.textCalls, 1);
}

TEST_F(RtfReaderTest, DescriptionPassReadsAtMost64K) {
    std::string rtf = "{\\rtf1 ";
    while (rtf.size() < 70000) {
        rtf += "word ";
    }
    rtf += "TAIL}";
    bool ok = true;
    const Events events = read(rtf, &ok);
    ASSERT_EQ(events.size(), 1u);
    // The 65536 bytes include the 7 of the header, and the event adds the 2 characters of its t:
    // tag.
    EXPECT_EQ(events[0].size(), 65536u - 7 + 2);
    EXPECT_FALSE(ok);
}

// A document whose every kind of token is cut somewhere by small blocks.
const char *const Mixed =
    "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Times;}}{\\info{\\title T\\'e9}}\n"
    "\\pard\\qc Head\\'cf\\'f0 \\b bold {\\i both\\b0  it}\\par\n"
    "\\pard\\qj Para\\u1046?x\\uc2\\u1078\\'3f\\'3fy {\\*\\ignored z}\\~\\bin4 {}\\q end\\par\n"
    "{\\pict\\pngblip\\picw10 89504e47\n0d0a}{\\footnote Note {\\b strong} text}last\\par}";

TEST_F(RtfReaderTest, EveryBlockSizeGivesTheSameEvents) {
    RtfReader::blockSize = 4096;
    const Events whole = read(Mixed);
    // Guards against a trivial match, since two empty or very short lists would also compare
    // equal.
    ASSERT_GT(whole.size(), 20u);
    // At size 1 every token is cut between all its bytes; larger sizes move the cut to other
    // places.
    for (std::size_t size = 1; size <= 40; ++size) {
        RtfReader::blockSize = size;
        EXPECT_EQ(read(Mixed), whole) << "block size " << size;
    }
}

// Model passes that stop after every block, each resumed by a new reader,
// report what one pass reports.
TEST_F(RtfReaderTest, PassesResumeTheWholeTokenizerState) {
    RtfReader::blockSize = 4096;
    const Events whole = read(Mixed);
    RtfReader::rtfDescriptionPass = 0;
    RtfReader::stopWaitBlocks = 0;
    // Plays the part of a user action that asks the pass to stop; with stopWaitBlocks at 0 the
    // reader need not wait for more blocks first.
    ReadingPassHooks::installed().processEvents = [] { BookLoadingState = 2; };
    const std::string path = scope.writeFile("mixed.rtf", Mixed);
    for (std::size_t size = 1; size <= 40; ++size) {
        RtfReader::blockSize = size;
        // Must come before the index is set, and once per size, so that reading starts again at
        // the top of the file.
        resetReadingState();
        // A first pass stops as soon as a block has been read.
        SavedParagraphIndex = -100;
        Events events;
        int passes = 0;
        do {
            RtfRecordingReader reader;
            reader.readDocument(path);
            events.insert(events.end(), reader.events.begin(), reader.events.end());
            // The pass limit only keeps the test from hanging if a pass ever makes no progress.
            ++passes;
        } while (BookPartlyRead != 0 && passes < 10000);
        // Text split by a seam arrives in two calls: join them as one pass
        // would have delivered them.
        Events joined;
        for (const std::string &e : events) {
            // Only t: and u: events merge, and only with their own kind: t:He followed by t:ad
            // becomes t:Head. Style, destination and picture events must match exactly, so picture
            // offsets have to count from the start of the file even in a resumed pass.
            if (!joined.empty() && e.size() >= 2 && (e[0] == 't' || e[0] == 'u') && e[1] == ':' &&
                joined.back().compare(0, 2, e.substr(0, 2)) == 0) {
                joined.back() += e.substr(2);
            } else {
                joined.push_back(e);
            }
        }
        EXPECT_EQ(joined, whole) << "block size " << size;
        // Proves that the passes really stopped: at size 1 there must be more than half as many
        // passes as the document has bytes.
        EXPECT_GT(passes, static_cast<int>(std::string(Mixed).size() / size / 2));
    }
}

TEST_F(RtfReaderTest, FirstPassStopsAtAParagraphBreakPastTheLimit) {
    RtfReader::rtfDescriptionPass = 0;
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 3000; ++i) {
        rtf += "Paragraph " + std::to_string(i) + " text.\\par\n";
    }
    rtf += "}";
    const std::string path = scope.writeFile("long.rtf", rtf);
    resetReadingState();
    // Every break closes a paragraph, as the book reader's would.
    struct Counting : RtfRecordingReader {
        void handleParagraphBreak() override {
            // The count is what tells the reader how far the pass has come, and the plain
            // recording reader is not relied on to raise it.
            ++ClosedParagraphCount;
            RtfRecordingReader::handleParagraphBreak();
        }
    } reader;
    EXPECT_FALSE(reader.readDocument(path));
    EXPECT_EQ(SavedParagraphIndex, 60);
    EXPECT_EQ(BookPartlyRead, 1);
    EXPECT_EQ(BookLoadingState, 0);
    EXPECT_GT(ClosedParagraphCount, 70);
    EXPECT_LT(ClosedParagraphCount, 300);
    // The pass ends right where a break was due: the next one starts with
    // the text after it.
    ASSERT_FALSE(reader.events.empty());
    EXPECT_EQ(reader.events.back().substr(0, 12), "t:Paragraph ");
    // The saved offset lies just behind the \par control word, so the rest begins with the newline
    // that followed it.
    const std::string resumed = rtf.substr(BookResumeOffset);
    EXPECT_EQ(resumed.substr(0, 11), "\nParagraph ") << resumed.substr(0, 30);

    // No reset here: the second reader picks up its position from the globals the first one left.
    Counting next;
    next.readDocument(path);
    EXPECT_EQ(BookPartlyRead, 0);
    ASSERT_GE(next.events.size(), 2u);
    EXPECT_EQ(next.events[0].substr(0, 12), "t:Paragraph ");
    EXPECT_EQ(next.events.back(), "par");
}

TEST_F(RtfReaderTest, CardChangeStopsAModelPass) {
    RtfReader::rtfDescriptionPass = 0;
    RtfReader::blockSize = 16;
    // Static, so the captureless lambda can use it; it is set to 0 separately because a static
    // keeps its value if the test is repeated in one process.
    static int card = 0;
    card = 0;
    // Returns a different value on every call, so the card looks changed as soon as two checks are
    // compared.
    ReadingPassHooks::installed().cardDetectState = [] { return card++; };
    resetReadingState();
    const std::string path = scope.writeFile("card.rtf", "{\\rtf1 " + std::string(200, 'a') + "}");
    RtfRecordingReader reader;
    EXPECT_FALSE(reader.readDocument(path));
    EXPECT_EQ(Sd_Data_Io_Error, 1);
    EXPECT_EQ(TimerNeedFresh, 0);
    EXPECT_EQ(BookReadBlocks, 1);
    EXPECT_EQ(BookLoadingState, 0);
    EXPECT_EQ(BookPartlyRead, 1) << "the rest is read when the card is back";
    ASSERT_EQ(reader.events.size(), 1u);
    // One 16-byte block holds the 7 header bytes and 9 letters, and that text is still delivered
    // before the pass ends.
    EXPECT_EQ(reader.events[0], "t:" + std::string(9, 'a'));
}

} // namespace
