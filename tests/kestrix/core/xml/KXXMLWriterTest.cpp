/*
 * Pins down the exact bytes an XML writer sends to a stream, then checks that its output can be
 * read back. The layout tests drive the writer through short call sequences and compare the
 * collected stream with literal text behind the XML declaration. The last test escapes its values
 * first, because the writer does not, parses the result with a recording reader and hands the same
 * bytes to the external xmllint program when that is installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "KXMemoryInputStream.h"
#include "KXMemoryOutputStream.h"
#include "KXXMLWriter.h"
#include "RecordingXMLReader.h"
#include "ScratchFolder.h"

namespace {

const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// What a caller of the writer must do itself: the writer passes text as is.
std::string escape(const std::string &text) {
    std::string escaped;
    // One pass over the source, so an ampersand that was just produced is not escaped again, while
    // one in the input is: "&amp;" becomes "&amp;amp;". Bytes of multi-byte UTF-8 characters match
    // no case and are copied as they are.
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        // As references they survive attribute-value normalisation and
        // line-end folding.
        case '\t':
            escaped += "&#9;";
            break;
        case '\n':
            escaped += "&#10;";
            break;
        case '\r':
            escaped += "&#13;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Collects every attribute and the text of every element, by element name.
class ValueReader : public KXXMLReader {
public:
    // Keys are "element@attribute" and "element#text". Elements sharing a name share keys: a later
    // attribute value replaces the earlier one, whereas text is appended.
    std::map<std::string, std::string> values;
    std::vector<std::string> tags;

protected:
    void startElementHandler(const char *tag, const char **attributes) override {
        tags.push_back(tag);
        myCurrent = tag;
        // The array alternates names and values and ends with a null name, hence the step of two.
        for (const char **pair = attributes; pair[0] != nullptr; pair += 2) {
            values[std::string(tag) + "@" + pair[0]] = pair[1];
        }
    }
    // Clearing the name drops text that follows an end tag, such as the line break and indentation
    // before the next sibling. White space between a start tag and its first child is still
    // recorded, under the parent.
    void endElementHandler(const char *) override { myCurrent.clear(); }
    void characterDataHandler(const char *text, int length) override {
        if (!myCurrent.empty()) {
            // Appending matters because a parser may deliver one run of text in several calls, and
            // the length is needed because the pieces need not be null-terminated.
            values[myCurrent + "#text"].append(text, static_cast<std::size_t>(length));
        }
    }

private:
    std::string myCurrent;
};

// Looks for an executable xmllint in each folder of PATH without starting a process. An unset PATH
// is treated like an empty one and gives false.
bool haveXmllint() {
    const char *path = std::getenv("PATH");
    std::string folders = path == nullptr ? "" : path;
    std::size_t start = 0;
    // The comparison includes the size so that the last folder ends the loop cleanly: for
    // "/bin:/usr/bin", 13 characters long, start goes 0, 5, 14 and the loop stops.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string candidate = folders.substr(start, end - start) + "/xmllint";
        // An empty entry has end equal to start and is skipped; otherwise it would be tested as
        // "/xmllint" in the root folder.
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// True means that xmllint ran and exited with status zero. False also covers a file that could not
// be created and a command that could not be started.
bool xmllintAccepts(const std::string &content, const std::string &name) {
    // Made on the first call and shared by later ones, so the name has to tell the files apart.
    static const std::string folder = ScratchFolder::make("kxxmlwriter");
    // The path is put between single quotes in a shell command below, so neither folder nor name
    // may contain one.
    const std::string path = folder + "/" + name + ".xml";
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::fwrite(content.data(), 1, content.size(), file);
    // Closing flushes the buffered bytes, which has to happen before the other process reads the
    // file.
    std::fclose(file);
    // Its complaints are read and dropped; only the exit status counts.
    std::FILE *output = popen(("xmllint --noout '" + path + "' 2>&1").c_str(), "r");
    if (output == nullptr) {
        return false;
    }
    char buffer[256];
    // Reading to the end keeps xmllint from blocking on a full pipe or being cut off while it
    // still has messages to write.
    while (std::fgets(buffer, sizeof(buffer), output) != nullptr) {
    }
    const int status = pclose(output);
    std::remove(path.c_str());
    return status == 0;
}

} // namespace

TEST(KXXMLWriterTest, WritesOnlyTheDeclarationWhenNothingElseIsGiven) {
    // The inner scope destroys the writer before the comparison, so anything its destructor wrote
    // would show up here.
    KXMemoryOutputStream stream;
    { KXXMLWriter writer(stream); }
    EXPECT_EQ(stream.data(), Declaration);
}

TEST(KXXMLWriterTest, IndentsNestedTagsByTwoSpacesALevel) {
    KXMemoryOutputStream stream;
    KXXMLWriter writer(stream);
    writer.addTag("a", false);
    writer.addTag("b", false);
    writer.addAttribute("n", "v");
    writer.addTag("c", true);
    // The single tag c needs no closing call of its own: the two calls close b and then a.
    writer.closeTag();
    writer.closeTag();
    EXPECT_EQ(stream.data(), Declaration + "<a>\n"
                                           "  <b n=\"v\">\n"
                                           "    <c/>\n"
                                           "  </b>\n"
                                           "</a>\n");
}

TEST(KXXMLWriterTest, WritesEachPieceSeparately) {
    KXMemoryOutputStream stream;
    KXXMLWriter writer(stream);
    writer.addTag("x", true);
    writer.addAttribute("k", "v");
    writer.closeTag();
    // No tag is open any more at this second call, and it must add no piece.
    writer.closeTag();
    // Compares the separate writes, not just the joined text, so regrouping them in the writer
    // fails here even if the document stays the same.
    EXPECT_EQ(stream.pieces(), (std::vector<std::string>{Declaration, "<", "x", " ", "k", "=\"",
                                                         "v", "\"", "/", ">\n"}));
}

TEST(KXXMLWriterTest, LaysOutTagsAsDescribed) {
    struct Case {
        const char *name;
        void (*calls)(KXXMLWriter &);
        const char *expected;
    };
    const Case cases[] = {
        {"single tag inside an open tag",
         [](KXXMLWriter &w) {
             w.addTag("a", false);
             w.addTag("x", true);
             w.closeTag();
         },
         "<a>\n  <x/>\n</a>\n"},
        {"text keeps the tag on one line",
         [](KXXMLWriter &w) {
             w.addTag("x", false);
             w.addData("t");
             w.closeTag();
         },
         "<x>t</x>\n"},
        {"text makes a single tag a pair",
         [](KXXMLWriter &w) {
             w.addTag("a", false);
             w.addTag("x", true);
             // Text turns the pending single tag into an open one, which is why this case needs a
             // closing call for x and another for a.
             w.addData("t");
             w.closeTag();
             w.closeTag();
         },
         "<a>\n  <x>t</x>\n</a>\n"},
        {"empty text leaves a single tag single",
         [](KXXMLWriter &w) {
             w.addTag("x", true);
             w.addData("");
             w.closeTag();
         },
         "<x/>\n"},
        {"text pieces are joined",
         [](KXXMLWriter &w) {
             w.addTag("x", false);
             w.addData("one ");
             w.addData("two\nthree");
             w.closeTag();
         },
         "<x>one two\nthree</x>\n"},
        {"a repeated attribute is written twice in order",
         [](KXXMLWriter &w) {
             w.addTag("x", true);
             w.addAttribute("n", "1");
             w.addAttribute("m", "2");
             w.addAttribute("n", "3");
             w.closeTag();
         },
         "<x n=\"1\" m=\"2\" n=\"3\"/>\n"},
        {"the destructor writes no pending tag",
         [](KXXMLWriter &w) {
             w.addTag("a", false);
             // Adding x forces out the start of a, but x itself is still pending when the writer
             // is destroyed and is lost.
             w.addTag("x", true);
         },
         "<a>\n"},
        {"closeAllTags writes the pending tag",
         [](KXXMLWriter &w) {
             w.addTag("x", false);
             w.addAttribute("k", "v");
             w.closeAllTags();
         },
         "<x k=\"v\">\n</x>\n"},
        {"closeAllTags closes every level",
         [](KXXMLWriter &w) {
             w.addTag("a", false);
             w.addTag("b", false);
             w.addTag("c", false);
             w.addData("t");
             w.closeAllTags();
         },
         "<a>\n  <b>\n    <c>t</c>\n  </b>\n</a>\n"},
        {"text before children stays on the start tag's line",
         [](KXXMLWriter &w) {
             w.addTag("a", false);
             w.addData("text");
             // The child gets its two spaces of indentation but no line break before them, since
             // the text left the line open.
             w.addTag("b", true);
             w.closeTag();
         },
         "<a>text  <b/>\n</a>\n"},
        {"attributes and text without a tag are ignored",
         [](KXXMLWriter &w) {
             w.addAttribute("k", "v");
             w.addData("lost");
             w.closeTag();
             w.addTag("a", true);
             w.closeTag();
             w.addAttribute("k", "v");
             w.addData("lost");
             w.closeTag();
         },
         "<a/>\n"},
        {"nothing is escaped",
         [](KXXMLWriter &w) {
             w.addTag("x", false);
             w.addAttribute("q", "a\"b<&");
             w.addData("<&>");
             w.closeTag();
         },
         "<x q=\"a\"b<&\"><&></x>\n"},
        {"unclosed tags stay unfinished",
         [](KXXMLWriter &w) {
             w.addTag("a", false);
             w.addTag("b", false);
             // Writes the pending start of b without closing it; the end tags stay absent after
             // destruction too.
             w.flushTagStart();
         },
         "<a>\n  <b>\n"},
    };
    for (const Case &c : cases) {
        KXMemoryOutputStream stream;
        {
            KXXMLWriter writer(stream);
            c.calls(writer);
        }
        const std::string expected = c.expected;
        EXPECT_EQ(stream.data(), Declaration + expected) << c.name;
    }
}

TEST(KXXMLWriterTest, EscapedValuesPassXmllintAndReadBackUnchanged) {
    // Holds each character that escape replaces. Left raw, the "\r\n" would be read back as a
    // single "\n", and in an attribute the tab and line breaks would turn into spaces.
    const std::string awkward = "a & b < c > d \"quoted\" 'single'\ttab\nline\r\nend";
    // Contains UTF-8 sequences of two, three and four bytes.
    const std::string unicode = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x82\xAC "
                                "\xF0\x9D\x84\x9E";
    KXMemoryOutputStream stream;
    {
        KXXMLWriter writer(stream);
        writer.addTag("config", false);
        writer.addTag("group", false);
        writer.addAttribute("name", escape(awkward));
        writer.addTag("option", true);
        writer.addAttribute("name", escape(unicode));
        // Looks like a reference already, so it shows that escaping and parsing undo each other
        // exactly once.
        writer.addAttribute("value", escape("&amp; stays literal"));
        writer.addTag("text", false);
        writer.addData(escape(awkward));
        writer.closeTag();
        writer.addTag("empty", true);
        writer.addData(escape(""));
        // The empty text has left the last tag single and pending; this call writes it and then
        // closes group and config.
        writer.closeAllTags();
    }

    ValueReader reader;
    EXPECT_TRUE(
        reader.readDocument(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(stream.data()))));
    EXPECT_EQ(reader.tags,
              (std::vector<std::string>{"config", "group", "option", "text", "empty"}));
    EXPECT_EQ(reader.values["group@name"], awkward);
    EXPECT_EQ(reader.values["option@name"], unicode);
    EXPECT_EQ(reader.values["option@value"], "&amp; stays literal");
    EXPECT_EQ(reader.values["text#text"], awkward);

    // Placed after the round-trip checks so that they run on machines without xmllint as well; the
    // skip leaves the test at this point.
    if (!haveXmllint()) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EXPECT_TRUE(xmllintAccepts(stream.data(), "escaped"));
    // The check itself catches what the writer leaves to its callers.
    KXMemoryOutputStream raw;
    {
        KXXMLWriter writer(raw);
        writer.addTag("x", false);
        // Unescaped, the text holds a bare "&" and "<", which makes the document ill-formed.
        writer.addData(awkward);
        writer.closeTag();
    }
    EXPECT_FALSE(xmllintAccepts(raw.data(), "raw"));
}
