#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "HtmlReader.h"
#include "KXMemoryInputStream.h"
#include "ReadingPassState.h"

namespace {

// Writes every handler call as one line: "T" text (convert flag and bytes),
// "<" start and "/" end tags with their attributes, "S" and "E".
class HtmlReaderTestRecorder : public HtmlReader {
public:
    explicit HtmlReaderTestRecorder(const std::string &encoding = "UTF-8") : HtmlReader(encoding) {}

    std::vector<std::string> calls;
    std::vector<int> offsets;
    // The tag name at which tagHandler says false.
    std::string stopAt;
    bool mergeText = false;

protected:
    void startDocumentHandler() override { calls.push_back("S"); }
    void endDocumentHandler() override { calls.push_back("E"); }
    bool tagHandler(const HtmlTag &tag) override {
        std::string line = (tag.start ? "<" : "/") + tag.name;
        for (const HtmlAttribute &a : tag.attributes) {
            line += " " + a.name + (a.hasValue ? "=[" + a.value + "]" : "");
        }
        calls.push_back(line);
        offsets.push_back(tag.offset);
        return tag.name != stopAt;
    }
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override {
        const std::string piece(text, length);
        if (mergeText && !calls.empty() && calls.back()[0] == 'T') {
            calls.back() += piece;
        } else {
            calls.push_back(std::string("T") + (convert ? "1" : "0") + piece);
        }
        return true;
    }
};

// Needs the engine's data (the entity table): run inside a FormatsScope.
std::vector<std::string> htmlReaderTestRun(const std::string &html) {
    HtmlReaderTestRecorder reader;
    KXMemoryInputStream stream(html);
    reader.readDocument(stream);
    return reader.calls;
}

} // namespace

TEST(HtmlReaderTest, SplitsTextTagsAndReferences) {
    FormatsScope scope;
    struct Case {
        const char *html;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a&amp;b", {"S", "T1a", "T0&", "T1b", "E"}},
        {"a& b", {"S", "T1a", "T1 b", "E"}},
        {"x&nosuch;y", {"S", "T1x", "T0&nosuch;", "T1y", "E"}},
        {"&#150;", {"S", "T1", "T1\x96", "E"}},
        {"&#x41;&#66;", {"S", "T1", "T0A", "T1", "T0B", "E"}},
        {"&#1114112;", {"S", "T1", "T0&#1114112;", "E"}},
        {"<p class=\"a b\" hidden>t", {"S", "T1", "<P CLASS=[a b] HIDDEN", "T1t", "E"}},
        {"<a href='x y'>", {"S", "T1", "<A HREF=['x] Y'", "E"}},
        {"<br/>x", {"S", "T1", "<BR", "/BR", "T1x", "E"}},
        {"<img src=a/b.png>", {"S", "T1", "<IMG SRC=[a]", "/IMG SRC=[a]", "E"}},
        {"</>x", {"S", "T1", "T1x", "E"}},
        {"< >", {"S", "T1", "< ", "E"}},
        {"a<!-- <b> -> -->b", {"S", "T1a", "T1b", "E"}},
        {"<!DOCTYPE html>", {"S", "T1", "<!DOCTYPE HTML", "E"}},
        {"<a title=\"&lt;x&gt;\">", {"S", "T1", "<A TITLE=[<x>]", "E"}},
        {"<a b=&amp; c>", {"S", "T1", "<A B=[&] C", "E"}},
        {"&<b>", {"S", "T1", "T1", "<B", "E"}},
        // The "&" inside the tag is not the next reference of the text.
        {"a<b c=&amp;>d&amp;e", {"S", "T1a", "<B C=[&]", "T1d", "T0&", "T1e", "E"}},
        {"<P>\xC3\xA9</p>", {"S", "T1", "<P", "T1\xC3\xA9", "/P", "E"}},
        // Values: empty quotes, a quote that ends too soon, quotes inside
        // a bare value, and bytes of other characters (or of none).
        {"<p a=\"\" b=\"x\"y c=d\"e\">", {"S", "T1", "<P A=[] B=[x\"] C=[d\"e\"]", "E"}},
        {"<p a=\"x\"\"y\" b=\"x\"/>z",
         {"S", "T1", "<P A=[x\"\"y] B=[x]", "/P A=[x\"\"y] B=[x]", "T1z", "E"}},
        {"<p a=\"x&amp;y\"b=\"=\">", {"S", "T1", "<P A=[x&y\"b=\"=]", "E"}},
        {"<p a=\"\xC3\xA9t\xC3\" b=\xFF>",
         {"S", "T1", "<P A=[\xC3\xA9t\xEF\xBF\xBD] B=[\xEF\xBF\xBD]", "E"}},
        // A name like the one before, or the same in another case.
        {"<b><B></b><br><bR/><b x>",
         {"S", "T1", "<B", "T1", "<B", "T1", "/B", "T1", "<BR", "T1", "<BR", "/BR", "T1", "<B X",
          "E"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.calls, htmlReaderTestRun(c.html)) << c.html;
    }
}

// References from 128 to 159 name a byte of the page's code page (in
// Windows-1252, &#128; is the euro sign); their neighbours 127 and 160 are
// Unicode characters like any other.
TEST(HtmlReaderTest, ReferencesOfTheWindowsCodePageRangeAreBytesOfThePage) {
    FormatsScope scope;
    struct Case {
        const char *reference;
        std::string text;      // the handler's call in text
        std::string attribute; // the value it gives an attribute, in UTF-8
    };
    const Case cases[] = {
        {"&#127;", "T0\x7F", "\x7F"},         {"&#128;", "T1\x80", "\xE2\x82\xAC"},
        {"&#x80;", "T1\x80", "\xE2\x82\xAC"}, {"&#150;", "T1\x96", "\xE2\x80\x93"},
        {"&#159;", "T1\x9F", "\xC5\xB8"},     {"&#x9f;", "T1\x9F", "\xC5\xB8"},
        {"&#160;", "T0\xC2\xA0", "\xC2\xA0"}, {"&#x20AC;", "T0\xE2\x82\xAC", "\xE2\x82\xAC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reference);
        HtmlReaderTestRecorder reader("windows-1252");
        KXMemoryInputStream stream(std::string("<a t=\"") + c.reference + "\">" + c.reference);
        reader.readDocument(stream);
        EXPECT_EQ(
            (std::vector<std::string>{"S", "T1", "<A T=[" + c.attribute + "]", "T1", c.text, "E"}),
            reader.calls);
    }
}

TEST(HtmlReaderTest, BytesAboveAsciiAreNeitherBlanksNorLetters) {
    FormatsScope scope;
    // 0xA0 and 0x85 are blanks in some locales' tables; here they belong
    // to the name, and "&\xE9" is no reference.
    EXPECT_EQ((std::vector<std::string>{"S", "T1", "<P\xA0Q\x85", "E"}),
              htmlReaderTestRun("<p\xA0q\x85>"));
    EXPECT_EQ((std::vector<std::string>{"S", "T1", "T1\xE9;", "E"}), htmlReaderTestRun("&\xE9;"));
}

TEST(HtmlReaderTest, ChunkBoundariesChangeNothing) {
    std::string html;
    for (int i = 0; i < 400; ++i) {
        html += "<p id=\"p" + std::to_string(i) + "\">word&amp;" + std::to_string(i) +
                "<!-- note --> &#233;</p>\n";
    }
    FormatsScope scope;
    // The same page shifted by every amount within a chunk puts every
    // construct across a boundary somewhere.
    HtmlReaderTestRecorder base;
    base.mergeText = true;
    KXMemoryInputStream baseStream(html);
    base.readDocument(baseStream);
    for (std::size_t shift = 1; shift < 64; shift += 7) {
        const std::string padding(shift, ' ');
        HtmlReaderTestRecorder shifted;
        shifted.mergeText = true;
        KXMemoryInputStream stream(padding + html);
        shifted.readDocument(stream);
        std::vector<std::string> expected = base.calls;
        expected[1] = "T1" + padding + expected[1].substr(2);
        EXPECT_EQ(expected, shifted.calls) << shift;
        ASSERT_EQ(base.offsets.size(), shifted.offsets.size());
        EXPECT_EQ(base.offsets.back() + static_cast<int>(shift), shifted.offsets.back());
    }
}

TEST(HtmlReaderTest, FalseFromAHandlerEndsThePassWithoutItsEnd) {
    FormatsScope scope;
    HtmlReaderTestRecorder reader;
    reader.stopAt = "B";
    KXMemoryInputStream stream("<a>x<b>y<c>");
    reader.readDocument(stream);
    EXPECT_EQ((std::vector<std::string>{"S", "T1", "<A", "T1x", "<B"}), reader.calls);
    EXPECT_EQ(1, stream.closeCount());

    HtmlReaderTestRecorder unopened;
    KXMemoryInputStream closed("<a>", false);
    unopened.readDocument(closed);
    EXPECT_TRUE(unopened.calls.empty());
}

// A load given up while the tokenizer runs (the CHM time limit, the reader
// going back) stops it at the next chunk: nothing after is read, and the
// end handler closes what was read.
TEST(HtmlReaderTest, StopLoadingFlagEndsTheReadAtTheNextChunk) {
    FormatsScope scope;
    HtmlReaderTestRecorder reader;
    reader.mergeText = true;
    const std::string html = "<a>x<stop>" + std::string(3 * HtmlReader::ChunkSize, 'y') + "<z>";
    KXMemoryInputStream stream(html);
    struct Recorder : HtmlReaderTestRecorder {
        bool tagHandler(const HtmlTag &tag) override {
            if (tag.name == "STOP") {
                StopLoadingFlag = 1;
            }
            return HtmlReaderTestRecorder::tagHandler(tag);
        }
    } stopping;
    stopping.readDocument(stream);
    StopLoadingFlag = 0;
    ASSERT_GE(stopping.calls.size(), 4u);
    EXPECT_EQ("<STOP", stopping.calls[4]);
    EXPECT_EQ("E", stopping.calls.back());
    for (const std::string &call : stopping.calls) {
        EXPECT_NE("<Z", call);
    }
    EXPECT_LT(stopping.calls[5].size(), html.size() / 2);

    // Set before the read: the document is started and ended, nothing else.
    StopLoadingFlag = 1;
    KXMemoryInputStream again("<a>x</a>");
    reader.readDocument(again);
    StopLoadingFlag = 0;
    EXPECT_EQ((std::vector<std::string>{"S", "E"}), reader.calls);
}
