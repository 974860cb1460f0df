#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../filesystem/KXTestFSManager.h"
#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXMemoryInputStream.h"
#include "KXUnicodeTableLoader.h"
#include "KXUnicodeUtil.h"
#include "KXXMLEncodingTableProvider.h"
#include "KXXMLReader.h"
#include "RecordingXMLReader.h"
#include "ScratchFolder.h"

using Events = std::vector<std::string>;

namespace {

// Stands in for the encoding collection: a few one-byte tables, and two
// deliberately bad answers.
class TestTableProvider : public KXXMLEncodingTableProvider {
public:
    mutable std::vector<std::string> asked;

    bool fillTable(const std::string &encodingName, int *table) const override {
        asked.push_back(encodingName);
        if (encodingName == "windows-1252") {
            for (int i = 0; i < TableSize; ++i) {
                table[i] = i;
            }
            table[0x80] = 0x20AC;
            return true;
        }
        if (encodingName == "koi8-r") {
            for (int i = 0; i < 0x80; ++i) {
                table[i] = i;
            }
            // Only the letters of the fixture: П р и в е т.
            table[0xF0] = 0x041F;
            table[0xD2] = 0x0440;
            table[0xC9] = 0x0438;
            table[0xD7] = 0x0432;
            table[0xC5] = 0x0435;
            table[0xD4] = 0x0442;
            return true;
        }
        if (encodingName == "x-lead-bytes") {
            // Multi-byte lead markers and junk, which expat must never see
            // without a conversion function.
            for (int i = 0; i < 0x80; ++i) {
                table[i] = i;
            }
            for (int i = 0x80; i < TableSize; ++i) {
                table[i] = i % 2 == 0 ? -2 : 0x7FFFFFFF;
            }
            return true;
        }
        return false;
    }
};

class ProviderInstalled {
public:
    explicit ProviderInstalled(TestTableProvider *provider)
        : myPrevious(KXXMLEncodingTableProvider::instance()) {
        KXXMLEncodingTableProvider::setInstance(KXSharedPtr<KXXMLEncodingTableProvider>(provider));
    }
    ~ProviderInstalled() { KXXMLEncodingTableProvider::setInstance(myPrevious); }

private:
    KXSharedPtr<KXXMLEncodingTableProvider> myPrevious;
};

class ProviderRemoved {
public:
    ProviderRemoved() : myPrevious(KXXMLEncodingTableProvider::instance()) {
        KXXMLEncodingTableProvider::setInstance(KXSharedPtr<KXXMLEncodingTableProvider>());
    }
    ~ProviderRemoved() { KXXMLEncodingTableProvider::setInstance(myPrevious); }

private:
    KXSharedPtr<KXXMLEncodingTableProvider> myPrevious;
};

std::string tempPath(const std::string &name) {
    static const std::string folder = ScratchFolder::make("kxxmlreader");
    return folder + "/" + name;
}

void writeFile(const std::string &path, const std::string &content) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

bool contains(const Events &events, const std::string &fragment) {
    for (const std::string &event : events) {
        if (event.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(KXXMLReaderTest, ReportsElementsAttributesAndText) {
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.parse("<?xml version=\"1.0\"?>\n"
                             "<!-- a comment --><?pi data?>"
                             "<book id=\"7\" lang='en'><title>A &amp; B &lt;&gt; &quot;&apos;"
                             "&#x263A;&#233;</title><![CDATA[<raw> & ]]><empty/></book>"));
    EXPECT_EQ(reader.events,
              (Events{"<book id=7 lang=en>", "<title>", "A & B <> \"'\xE2\x98\xBA\xC3\xA9",
                      "</title>", "<raw> & ", "<empty>", "</empty>", "</book>"}));
}

TEST(KXXMLReaderTest, FailsOnlyWithoutAnOpenStream) {
    RecordingXMLReader reader;
    EXPECT_FALSE(reader.readDocument(KXSharedPtr<KXInputStream>()));
    KXSharedPtr<KXMemoryInputStream> closed(new KXMemoryInputStream("<a/>", false));
    EXPECT_FALSE(reader.readDocument(closed));
    EXPECT_TRUE(reader.events.empty());
    EXPECT_TRUE(closed->reads().empty());

    // An empty but readable stream is a document without elements.
    EXPECT_TRUE(reader.parse(""));
    EXPECT_TRUE(reader.events.empty());
}

TEST(KXXMLReaderTest, MalformedDocumentsEndQuietlyAfterWhatWasGood) {
    struct Case {
        const char *document;
        Events expected;
    };
    const Case cases[] = {
        {"<a><b>text</c></a><d/>", {"<a>", "<b>", "text"}},
        {"<a x=\"1\" x=\"2\"><b/></a>", {}},
        {"<a>one</a><second/>", {"<a>", "one", "</a>"}},
        {"<a>&undefined; &#0; after</a>", {"<a>", " "}},
        {"<a>\x01</a>", {"<a>"}},
        {"<a>\xC3\x28</a>", {"<a>"}},
        {"\xEF\xBB\xBF<a>bom</a>", {"<a>", "bom", "</a>"}},
        // Left open at the end: expat is never told the input ended.
        {"<a><b>unfinished", {"<a>", "<b>", "unfinished"}},
        {"<?xml version=\"1.0\" encoding=\"x-no-such\"?><a/>", {}},
        {"not xml at all", {}},
    };
    ProviderRemoved noProvider;
    for (const Case &c : cases) {
        RecordingXMLReader reader;
        EXPECT_TRUE(reader.parse(c.document)) << c.document;
        EXPECT_EQ(reader.events, c.expected) << c.document;
        EXPECT_TRUE(reader.errorMessage().empty());
    }
}

TEST(KXXMLReaderTest, UndefinedEntitiesAreSkippedUnlessStandalone) {
    RecordingXMLReader reader;
    reader.parse("<a>x&nbsp;y&undefined;z</a>");
    EXPECT_EQ(reader.events, (Events{"<a>", "xyz", "</a>"}));

    reader.parse("<?xml version=\"1.0\" standalone=\"yes\"?><a>x&nbsp;y</a>");
    EXPECT_EQ(reader.events, (Events{"<a>", "x"}));
}

// The sniffed head is the start of the first chunk, not read again: a
// member of an archive read twice over would decompress twice.
TEST(KXXMLReaderTest, FeedsTheDocumentIn2048ByteChunksAfterA256ByteSniffReadingEachByteOnce) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> reads;
    };
    const Case cases[] = {
        {2048, {256, 1792, 0}}, {2049, {256, 1792, 1}},         {100, {100, 0}},
        {256, {256, 0}},        {5000, {256, 1792, 2048, 904}},
    };
    for (const Case &c : cases) {
        std::string document = "<a>";
        document += std::string(c.size - 7, 'x');
        document += "</a>";
        ASSERT_EQ(document.size(), c.size);
        KXSharedPtr<KXMemoryInputStream> stream(new KXMemoryInputStream(document));
        RecordingXMLReader reader;
        EXPECT_TRUE(reader.readDocument(stream));
        EXPECT_EQ(stream->reads(), c.reads) << c.size;
        std::size_t read = 0;
        for (const std::size_t n : stream->reads()) {
            read += n;
        }
        EXPECT_EQ(read, c.size);
        EXPECT_EQ(reader.events, (Events{"<a>", std::string(c.size - 7, 'x'), "</a>"}));
        EXPECT_EQ(stream->openCount(), 1);
        EXPECT_EQ(stream->closeCount(), 1);
        EXPECT_FALSE(stream->isOpen());
    }
}

// Expat scans an unfinished token from its start again with every chunk:
// while it holds a long token (a comment, a tag with a data: URI) the
// chunks grow to what it holds, so a token of megabytes takes a few dozen
// reads, not one per 2048 bytes, and costs linear time.
TEST(KXXMLReaderTest, ChunksGrowWithATokenExpatHolds) {
    const std::string comment(3 << 20, 'x');
    const std::string document = "<a><!--" + comment + "--><b/>" + std::string(5000, ' ') + "</a>";
    KXSharedPtr<KXMemoryInputStream> stream(new KXMemoryInputStream(document));
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.readDocument(stream));
    EXPECT_EQ(reader.events, (Events{"<a>", "<b>", "</b>", std::string(5000, ' '), "</a>"}));
    EXPECT_LT(stream->reads().size(), 30u);
    EXPECT_TRUE(reader.errorMessage().empty());
}

// A token longer than any real book holds ends the parse with a message,
// after what came before it, without reading the rest.
TEST(KXXMLReaderTest, ATokenBeyondTheBoundEndsTheParse) {
    const std::string document =
        "<a>text<!--" + std::string(2 * KXXMLReader::MaxTokenSize + 4096, 'x') + "--><b/></a>";
    KXSharedPtr<KXMemoryInputStream> stream(new KXMemoryInputStream(document));
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.readDocument(stream));
    EXPECT_EQ(reader.events, (Events{"<a>", "text"}));
    EXPECT_EQ(reader.errorMessage(), KXXMLReader::TokenTooLongMessage);
    std::size_t read = 0;
    for (std::size_t n : stream->reads()) {
        read += n;
    }
    EXPECT_LT(read, document.size());
}

TEST(KXXMLReaderTest, StopsReadingAtTheChunkWithTheError) {
    std::string document = "<a>" + std::string(3000, 'x') + "<</a>" + std::string(5000, ' ');
    KXSharedPtr<KXMemoryInputStream> stream(new KXMemoryInputStream(document));
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.readDocument(stream));
    EXPECT_EQ(stream->reads(), (std::vector<std::size_t>{256, 1792, 2048}));
    EXPECT_EQ(reader.events, (Events{"<a>", std::string(3000, 'x')}));
}

TEST(KXXMLReaderTest, DecodesTheEncodingsExpatKnows) {
    struct Case {
        const char *file;
        const char *tag;
        std::string text;
    };
    const Case cases[] = {
        {"utf16le-bom.xml", "<doc lang=ru>",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80 "
         "\xE2\x98\xBA & \xF0\x9D\x84\x9E"},
        {"utf16be-bom.xml", "<doc lang=ru>",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80 "
         "\xE2\x98\xBA & \xF0\x9D\x84\x9E"},
        // Single quotes: no override, expat's own ISO-8859-1 (0x80 is U+0080).
        {"latin1-single-quoted.xml", "<doc>", "caf\xC3\xA9 \xC2\x80"},
        // The declaration ends beyond the sniffed bytes: no override either.
        {"latin1-long-declaration.xml", "<doc>", "caf\xC3\xA9 \xC2\x80"},
        {"us-ascii.xml", "<doc>", "plain \xC3\xA9 text"},
    };
    ProviderRemoved noProvider;
    for (const Case &c : cases) {
        RecordingXMLReader reader;
        EXPECT_TRUE(reader.parse(readTestFile(xmlTestData(c.file))));
        EXPECT_EQ(reader.events, (Events{c.tag, c.text, "</doc>"})) << c.file;
    }
}

TEST(KXXMLReaderTest, DoubleQuotedIsoLatin1IsReadAsWindows1252) {
    const std::string document = readTestFile(xmlTestData("latin1-double-quoted.xml"));
    {
        // Without the collection's tables nothing of it is parsed.
        ProviderRemoved noProvider;
        RecordingXMLReader reader;
        EXPECT_TRUE(reader.parse(document));
        EXPECT_TRUE(reader.events.empty());
    }
    TestTableProvider *provider = new TestTableProvider;
    ProviderInstalled installed(provider);
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.parse(document));
    EXPECT_EQ(reader.events, (Events{"<doc>", "caf\xC3\xA9 \xE2\x82\xAC", "</doc>"}));
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"windows-1252"}));
}

TEST(KXXMLReaderTest, TheIsoLatin1SniffIgnoresLetterCaseThroughTheCharacterTable) {
    // The declaration is lower-cased through the engine's case mapping, so
    // the staged character table is loaded for this test.
    installTestFSManager();
    const std::string savedFramework = KXLibrary::FrameworkDirectory;
    KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
    forgetUnicodeTable();
    ProviderInstalled installed(new TestTableProvider);
    RecordingXMLReader reader;
    reader.parse("<?xml version=\"1.0\" encoding=\"Iso-8859-1\"?><a>\x80</a>");
    const bool tableLoaded = stringToLowerCase("ISO") == "iso";
    forgetUnicodeTable();
    KXLibrary::FrameworkDirectory = savedFramework;
    if (!tableLoaded) {
        GTEST_SKIP() << "no character table staged";
    }
    EXPECT_EQ(reader.events, (Events{"<a>", "\xE2\x82\xAC", "</a>"}));
}

TEST(KXXMLReaderTest, OneByteEncodingsComeFromTheInstalledProvider) {
    const std::string document = readTestFile(xmlTestData("koi8-r.xml"));
    {
        ProviderRemoved noProvider;
        RecordingXMLReader reader;
        EXPECT_TRUE(reader.parse(document));
        EXPECT_TRUE(reader.events.empty());
    }
    ProviderInstalled installed(new TestTableProvider);
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.parse(document));
    EXPECT_EQ(reader.events,
              (Events{"<doc>", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "</doc>"}));

    // An encoding the provider refuses (a two-byte one) is not parsed.
    reader.parse("<?xml version=\"1.0\" encoding=\"x-two-bytes\"?><a>text</a>");
    EXPECT_TRUE(reader.events.empty());
}

TEST(KXXMLReaderTest, ATableWithMultiByteMarkersCannotCrashExpat) {
    ProviderInstalled installed(new TestTableProvider);
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.parse("<?xml version=\"1.0\" encoding=\"x-lead-bytes\"?><a>ok\x80\x81</a>"));
    EXPECT_EQ(reader.events, (Events{"<a>", "ok"}));
}

TEST(KXXMLReaderTest, TheConstructorEncodingServesTheFirstDocumentOnly) {
    const std::string document = "<a>caf\xE9</a>";
    RecordingXMLReader reader("ISO-8859-1");
    reader.parse(document);
    EXPECT_EQ(reader.events, (Events{"<a>", "caf\xC3\xA9", "</a>"}));
    // Then the document decides: UTF-8 by default, so the byte is an error.
    reader.parse(document);
    EXPECT_EQ(reader.events, (Events{"<a>", "caf"}));
}

TEST(KXXMLReaderTest, AnInterruptionSilencesHandlersAndEndsAfterTheChunk) {
    std::string document = "<a><stop/><after>text</after>";
    document += std::string(6000, ' ') + "<late/></a>";
    KXSharedPtr<KXMemoryInputStream> stream(new KXMemoryInputStream(document));
    RecordingXMLReader reader;
    reader.interruptAt = "stop";
    EXPECT_TRUE(reader.readDocument(stream));
    EXPECT_EQ(reader.events, (Events{"<a>", "<stop>"}));
    EXPECT_EQ(stream->reads(), (std::vector<std::size_t>{256, 1792}));
    EXPECT_EQ(stream->closeCount(), 1);

    // The reader serves the next document afresh.
    reader.interruptAt.clear();
    reader.parse("<b>again</b>");
    EXPECT_EQ(reader.events, (Events{"<b>", "again", "</b>"}));
}

TEST(KXXMLReaderTest, AnErrorMessageInterruptsAndOutlivesTheDocument) {
    class FailingReader : public RecordingXMLReader {
    protected:
        void endElementHandler(const char *tag) override {
            RecordingXMLReader::endElementHandler(tag);
            setErrorMessage(std::string("bad ") + tag);
        }
    };
    FailingReader reader;
    EXPECT_TRUE(reader.errorMessage().empty());
    EXPECT_TRUE(reader.parse("<a><b/><c/></a>"));
    EXPECT_EQ(reader.events, (Events{"<a>", "<b>", "</b>"}));
    EXPECT_EQ(reader.errorMessage(), "bad b");

    reader.parse("<x/>");
    EXPECT_EQ(reader.events, (Events{"<x>", "</x>"}));
    EXPECT_EQ(reader.errorMessage(), "bad x");
}

TEST(KXXMLReaderTest, KeepsPrefixMapsAndReportsTheirChanges) {
    RecordingXMLReader reader;
    reader.withNamespaces = true;
    reader.parse("<a xmlns:x=\"u\" xmlns=\"default\"><b><c xmlns:y=\"v\" xmlns:x=\"w\"/></b>"
                 "<d/></a>");
    EXPECT_EQ(reader.events, (Events{"ns{x=u}", "<a xmlns:x=u xmlns=default>", "<b>", "ns{x=w,y=v}",
                                     "<c xmlns:y=v xmlns:x=w>", "</c>", "ns{x=u}", "</b>", "<d>",
                                     "</d>", "</a>", "ns{}"}));
    EXPECT_EQ(reader.namespacesAtStart.back(), "{x=u}"); // at d
    EXPECT_TRUE(reader.namespaces().empty());

    // Without namespace processing nothing is kept.
    RecordingXMLReader plain;
    plain.parse("<a xmlns:x=\"u\"><b/></a>");
    EXPECT_EQ(plain.namespacesAtStart, (std::vector<std::string>{"{}", "{}"}));
}

TEST(KXXMLReaderTest, AnInnerDeclarationHidesTheOuterOneUntilItEnds) {
    RecordingXMLReader reader;
    reader.withNamespaces = true;
    reader.parse("<a xmlns:p=\"first\"><b xmlns:p=\"second\"><c/></b><d/></a>");
    EXPECT_EQ(reader.namespacesAtStart,
              (std::vector<std::string>{"{p=first}", "{p=second}", "{p=second}", "{p=first}"}));
}

TEST(KXXMLReaderTest, NamespacePredicateUsesTheFirstPrefixOfTheURI) {
    class PredicateReader : public RecordingXMLReader {
    public:
        std::vector<std::string> found;

    protected:
        void startElementHandler(const char *tag, const char **attributes) override {
            const NamespaceAttributeNamePredicate href("u", "href");
            const char *value = attributeValueByPredicate(attributes, href);
            found.push_back(std::string(tag) + "=" + (value == nullptr ? "null" : value));
            EXPECT_TRUE(href.accepts(*this, "a:href"));
            EXPECT_FALSE(href.accepts(*this, "b:href"));
            EXPECT_FALSE(href.accepts(*this, "a:src"));
        }
    };
    PredicateReader reader;
    reader.withNamespaces = true;
    reader.parse("<e xmlns:b=\"u\" xmlns:a=\"u\" b:href=\"one\" a:href=\"two\"/>");
    EXPECT_EQ(reader.found, (std::vector<std::string>{"e=two"}));

    class NoURIReader : public RecordingXMLReader {
    protected:
        void startElementHandler(const char *, const char **attributes) override {
            const NamespaceAttributeNamePredicate href("elsewhere", "href");
            EXPECT_EQ(attributeValueByPredicate(attributes, href), nullptr);
        }
    };
    NoURIReader other;
    other.withNamespaces = true;
    other.parse("<e xmlns:a=\"u\" a:href=\"x\"/>");
}

TEST(KXXMLReaderTest, FindsAttributeValuesByName) {
    const char *attributes[] = {"id", "1", "name", "first", "name", "second", nullptr};
    EXPECT_STREQ(KXXMLReader::attributeValue(attributes, "name"), "first");
    EXPECT_STREQ(KXXMLReader::attributeValue(attributes, "id"), "1");
    EXPECT_EQ(KXXMLReader::attributeValue(attributes, "missing"), nullptr);
    EXPECT_EQ(KXXMLReader::attributeValue(attributes, "nam"), nullptr);

    RecordingXMLReader reader;
    const KXXMLReader::FixedAttributeNamePredicate name("name");
    EXPECT_STREQ(reader.attributeValueByPredicate(attributes, name), "first");
    const KXXMLReader::FixedAttributeNamePredicate missing("missing");
    EXPECT_EQ(reader.attributeValueByPredicate(attributes, missing), nullptr);
}

TEST(KXXMLReaderTest, ReadsTheProgramsEntityFilesBeforeEveryDocument) {
    installTestFSManager();
    RecordingXMLReader reader;
    reader.entityFiles = {xmlTestData("entities/broken.ent"), xmlTestData("no-such.ent"),
                          xmlTestData("entities/program.ent")};
    const std::string document = "<a>[&nbsp;|&mdash;|&brand;|&first;|&second;]</a>";
    reader.parse(document);
    const Events expected{"<a>", "[\xC2\xA0|\xE2\x80\x94|Quillo|one|]", "</a>"};
    EXPECT_EQ(reader.events, expected);
    // The reset parser forgot them; they are read again.
    reader.parse(document);
    EXPECT_EQ(reader.events, expected);
}

TEST(KXXMLReaderTest, TheEntityFilesDefineEveryNameWhereverTheDocumentUsesIt) {
    installTestFSManager();
    // Definitions whose text holds what a definition must escape: markup,
    // a reference to expand on use, a quote, a percent sign.
    const std::string marked = tempPath("marked-definitions.ent");
    writeFile(marked, "<!ENTITY bold \"&#60;b>x&#60;/b>\">\n"
                      "<!ENTITY acute \"&#38;#233;\">\n"
                      "<!ENTITY signs '&#34;&#37;'>\n"
                      "<!ENTITY brand \"Later\">\n");
    // Past the first chunk the reader hands the parser.
    const std::string pad(3000, 'x');
    // A reference cut by the end of the first chunk: "&br" ends it.
    const std::string cut(2048 - 3 - 3, 'x');
    std::string wide = "\xFF\xFE";
    for (char c : "<a>" + pad + "&mdash;</a>") {
        wide += c;
        wide += '\0';
    }
    struct Case {
        std::string document;
        Events expected;
    };
    const Case cases[] = {
        {"<a>&brand;" + pad + "&mdash;</a>", {"<a>", "Quillo" + pad + "\xE2\x80\x94", "</a>"}},
        {"<a>" + cut + "&brand;</a>", {"<a>", cut + "Quillo", "</a>"}},
        {"<a>" + pad + "<b t=\"[&brand;&nbsp;]\"/></a>",
         {"<a>", pad, "<b t=[Quillo\xC2\xA0]>", "</b>", "</a>"}},
        {"<!DOCTYPE a PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"xhtml11.dtd\"><a>" + pad +
             "&nbsp;</a>",
         {"<a>", pad + "\xC2\xA0", "</a>"}},
        // The files' definitions come before the document's own.
        {"<!DOCTYPE a [<!ENTITY brand \"Other\">]><a>" + pad + "&brand;</a>",
         {"<a>", pad + "Quillo", "</a>"}},
        // A parameter entity left unread makes later definitions ignored.
        {"<!DOCTYPE a [<!ENTITY % p SYSTEM \"p.ent\"> %p;]><a>" + pad + "&brand;</a>",
         {"<a>", pad + "Quillo", "</a>"}},
        {wide, {"<a>", pad + "\xE2\x80\x94", "</a>"}},
        {"<a>" + pad + "&bold;&acute;&signs;</a>",
         {"<a>", pad, "<b>", "x", "</b>", "\xC3\xA9\"%", "</a>"}},
    };
    // The padding is written "..." in what a failure shows.
    const auto shown = [&](const Events &events) {
        std::string text;
        for (const std::string &event : events) {
            std::string line = event;
            for (const std::string *run : {&pad, &cut}) {
                const std::size_t at = line.find(*run);
                if (at != std::string::npos) {
                    line.replace(at, run->size(), "...");
                }
            }
            text += line + "|";
        }
        return text;
    };
    RecordingXMLReader reader;
    reader.entityFiles = {xmlTestData("entities/program.ent"), marked};
    // Twice: what one document was given, the next one is given again.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            reader.parse(c.document);
            EXPECT_EQ(shown(reader.events), shown(c.expected)) << c.document.substr(0, 60);
        }
    }
    std::remove(marked.c_str());
}

// Most books name no entity but the five of XML: their documents never have
// the entity files read. The files are changed between the documents, so
// what the last one is given shows when they were read.
TEST(KXXMLReaderTest, TheEntityFilesAreReadOnlyOnceADocumentNamesOneOfTheirs) {
    installTestFSManager();
    struct Case {
        std::string first;
        Events expected;
    };
    const Case cases[] = {
        {"<a>plain text</a>", {"<a>", "plain text", "</a>"}},
        {"<a t=\"&quot;\">&amp;&lt;&gt;&apos;&#233;&#x41;</a>",
         {"<a t=\">",
          "&<>'\xC3\xA9"
          "A",
          "</a>"}},
        {"<!DOCTYPE html><a>&amp;</a>", {"<a>", "&", "</a>"}},
    };
    int index = 0;
    for (const Case &c : cases) {
        const std::string file = tempPath("late-" + std::to_string(index++) + ".ent");
        writeFile(file, "<!ENTITY word \"before\">\n");
        RecordingXMLReader reader;
        reader.entityFiles = {file};
        reader.parse(c.first);
        EXPECT_EQ(reader.events, c.expected) << c.first;
        writeFile(file, "<!ENTITY word \"after\">\n");
        reader.parse("<a>&word;</a>");
        EXPECT_EQ(reader.events, (Events{"<a>", "after", "</a>"})) << c.first;
        std::remove(file.c_str());
    }
}

// Files of plain definitions wait for a document that names one of theirs;
// any other markup has them read before the first document. A file changed
// after a document that names none shows which way it was judged.
TEST(KXXMLReaderTest, OnlyFilesOfPlainDefinitionsWaitForADocumentToNameOne) {
    installTestFSManager();
    struct Case {
        std::string rest;
        bool plain;
    };
    const Case cases[] = {
        {"", true},
        {"<!-- a comment naming <!ELEMENT x ANY> -->\n", true},
        {"<!--<!ATTLIST x y CDATA #IMPLIED>-->\n<!ENTITY tag \"<b>\">\n", true},
        {"<!-- a comment never ended\n", false},
        {"<!-->\n", false},
        {"<!ENTITYbad \"x\">\n", false},
        {"<!-- SYSTEM -->\n", false},
        {"<!ENTITY pct \"&#37;\">\n<!-- 100% -->\n", false},
    };
    int index = 0;
    for (const Case &c : cases) {
        const std::string file = tempPath("judged-" + std::to_string(index++) + ".ent");
        writeFile(file, "<!ENTITY word \"before\">\n" + c.rest);
        RecordingXMLReader reader;
        reader.entityFiles = {file};
        reader.parse("<a>no names</a>");
        writeFile(file, "<!ENTITY word \"after\">\n" + c.rest);
        reader.parse("<a>&word;</a>");
        EXPECT_EQ(reader.events, (Events{"<a>", c.plain ? "after" : "before", "</a>"})) << c.rest;
        std::remove(file.c_str());
    }
}

TEST(KXXMLReaderTest, ADocumentNeverChoosesAFileToRead) {
    installTestFSManager();
    // A readable file that a careless reader would take in.
    const std::string secret = tempPath("secret.ent");
    writeFile(secret, "<!ENTITY leak \"SECRET\">\n<!ENTITY other SYSTEM \"" + secret + "\">\n");
    const std::string plain = tempPath("secret.txt");
    writeFile(plain, "SECRET");
    const std::string documents[] = {
        "<!DOCTYPE a SYSTEM \"" + secret + "\"><a>[&leak;]</a>",
        "<!DOCTYPE a SYSTEM \"file://" + secret + "\"><a>[&leak;]</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + plain + "\">]><a>[&x;]</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + secret + "\"> %p;]><a>[&leak;]</a>",
        "<!DOCTYPE a PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"" + secret + "\"><a>[&leak;]</a>",
    };
    for (const std::string &document : documents) {
        RecordingXMLReader reader;
        EXPECT_TRUE(reader.parse(document));
        EXPECT_FALSE(contains(reader.events, "SECRET")) << document;
    }

    // Nor can the program's entity file pull another file in.
    const std::string chained = tempPath("chained.ent");
    writeFile(chained, "<!ENTITY % p SYSTEM \"" + secret +
                           "\">\n%p;\n<!ENTITY mine \"own\">\n"
                           "<!ENTITY ext SYSTEM \"" +
                           plain + "\">\n");
    RecordingXMLReader reader;
    reader.entityFiles = {chained};
    reader.parse("<a>[&leak;|&ext;|&mine;]</a>");
    EXPECT_FALSE(contains(reader.events, "SECRET"));
    std::remove(secret.c_str());
    std::remove(plain.c_str());
    std::remove(chained.c_str());
}

TEST(KXXMLReaderTest, ABillionLaughsEndsQuicklyAndBounded) {
    const auto start = std::chrono::steady_clock::now();
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.parse(readTestFile(xmlTestData("billion-laughs.xml"))));
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Unchecked, 3 * 10^9 bytes would arrive.
    EXPECT_LT(reader.textBytes, 16u * 1024 * 1024);
    EXPECT_LT(seconds, 20.0);
    EXPECT_FALSE(contains(reader.events, "</lolz>"));
}

TEST(KXXMLReaderTest, ReadsDocumentsFromFiles) {
    installTestFSManager();
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.readDocumentFromFile(xmlTestData("us-ascii.xml")));
    EXPECT_EQ(reader.events, (Events{"<doc>", "plain \xC3\xA9 text", "</doc>"}));
    reader.events.clear();
    EXPECT_FALSE(reader.readDocumentFromFile(xmlTestData("no-such.xml")));
    EXPECT_FALSE(reader.readDocumentFromFile(xmlTestData("entities")));
    EXPECT_TRUE(reader.events.empty());
}

TEST(KXXMLReaderTest, NamespacesAreEmptyBetweenDocuments) {
    RecordingXMLReader reader;
    reader.withNamespaces = true;
    reader.interruptAt = "b";
    reader.parse("<a xmlns:x=\"u\"><b/></a>");
    EXPECT_TRUE(reader.namespaces().empty());
    reader.interruptAt.clear();
    reader.parse("<c><d xmlns:y=\"v\"/></c>");
    EXPECT_EQ(reader.namespacesAtStart,
              (std::vector<std::string>{"{x=u}", "{x=u}", "{}", "{y=v}"}));
}

// Nesting deeper than any real document ends the parse at the element past
// the bound, after what came before it: what the parser keeps for every
// open element stops growing there.
TEST(KXXMLReaderTest, NestingBeyondTheBoundEndsTheParse) {
    const std::size_t depth = KXXMLReader::MaxDepth;
    std::string document;
    for (std::size_t i = 0; i < depth; ++i) {
        document += "<a>";
    }
    document += "deepest<b>past</b>";
    for (std::size_t i = 0; i < depth; ++i) {
        document += "</a>";
    }
    RecordingXMLReader reader;
    EXPECT_TRUE(reader.parse(document));
    ASSERT_EQ(reader.events.size(), depth + 1);
    EXPECT_EQ(reader.events.back(), "deepest");
    EXPECT_EQ(reader.errorMessage(), KXXMLReader::TooDeepMessage);

    // At the bound itself the document is whole.
    RecordingXMLReader whole;
    EXPECT_TRUE(whole.parse(document.substr(0, 3 * depth) + "deepest" +
                            document.substr(document.size() - 4 * depth)));
    EXPECT_EQ(whole.events.size(), 2 * depth + 1);
    EXPECT_TRUE(whole.errorMessage().empty());
}

// Every level of a deep document declaring a prefix of its own: the map in
// force holds the prefixes of the open elements, and each end gives back
// the map before it, holding no copy of the map for each level: a copy a
// level held 3,000 levels a third of a gigabyte.
TEST(KXXMLReaderTest, PrefixesOfDeepDocumentsAreUndoneLevelByLevel) {
    const int depth = 3000;
    std::string document;
    for (int i = 0; i < depth; ++i) {
        document += "<e xmlns:p" + std::to_string(i) + "=\"u" + std::to_string(i) +
                    "\" xmlns:q=\"v" + std::to_string(i) + "\">";
    }
    document += "<last/>";
    for (int i = 0; i < depth; ++i) {
        document += "</e>";
    }
    // Counts what a reader sees without recording it all.
    class Counting : public KXXMLReader {
    public:
        std::size_t largest = 0;
        std::string qAtLast;
        int changes = 0;

    protected:
        void startElementHandler(const char *tag, const char **) override {
            largest = std::max(largest, namespaces().size());
            if (std::string(tag) == "last") {
                qAtLast = namespaces().at("q");
            }
        }
        bool usesNamespaces() const override { return true; }
        void onNamespacesChanged() override {
            ++changes;
            if (changes == 2 * depth) {
                // After the outermost end: nothing is left.
                EXPECT_TRUE(namespaces().empty());
            }
        }
    };
    Counting reader;
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    EXPECT_TRUE(reader.readDocument(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document))));
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KB more at the peak";
    EXPECT_EQ(reader.largest, static_cast<std::size_t>(depth + 1));
    EXPECT_EQ(reader.qAtLast, "v" + std::to_string(depth - 1));
    EXPECT_EQ(reader.changes, 2 * depth);
}
