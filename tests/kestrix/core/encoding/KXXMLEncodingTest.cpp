#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EncodingTestSupport.h"
#include "IConvEncodingConverterProvider.h"
#include "KXEncodingCollection.h"
#include "KXEncodingCollectionTableProvider.h"
#include "KXMemoryInputStream.h"
#include "KXXMLEncodingTableProvider.h"
#include "KXXMLReader.h"

using namespace encodingtest;

namespace {

// Collects the elements and the text of a document.
class TextReader : public KXXMLReader {
public:
    std::string elements;
    std::string text;

    void read(const std::string &document) {
        elements.clear();
        text.clear();
        readDocument(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
    }

protected:
    void startElementHandler(const char *tag, const char **) override {
        elements += std::string("<") + tag + ">";
    }
    void characterDataHandler(const char *data, int length) override { text.append(data, length); }
};

// The collection of the run, as the device's start-up leaves it.
class KXXMLEncodingTest : public testing::Test {
protected:
    void SetUp() override {
        myPrevious = KXXMLEncodingTableProvider::instance();
        KXEncodingCollection &collection = KXEncodingCollection::Instance();
        bool kxXmlEncodingHasIconv = false;
        for (const auto &provider : collection.providers()) {
            kxXmlEncodingHasIconv =
                kxXmlEncodingHasIconv ||
                dynamic_cast<IConvEncodingConverterProvider *>(provider.get()) != nullptr;
        }
        if (!kxXmlEncodingHasIconv) {
            collection.registerProvider(
                KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
        }
        // Made with the collection; set again, as another test may have
        // taken it away.
        KXXMLEncodingTableProvider::setInstance(
            KXSharedPtr<KXXMLEncodingTableProvider>(new KXEncodingCollectionTableProvider()));
    }
    void TearDown() override { KXXMLEncodingTableProvider::setInstance(myPrevious); }

    static std::string document(const std::string &encoding, const std::string &quote,
                                const std::string &body) {
        return "<?xml version=\"1.0\" encoding=" + quote + encoding + quote + "?>\n<doc>" + body +
               "</doc>\n";
    }

    StagedFramework myStaged;
    KXSharedPtr<KXXMLEncodingTableProvider> myPrevious;
};

} // namespace

TEST_F(KXXMLEncodingTest, OneByteEncodingsExpatLacksAreDecodedThroughTheCollection) {
    const struct {
        const char *encoding;
        std::string body;
        std::string text;
    } cases[] = {
        // A table file.
        {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"windows-1251", "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"},
        // ISO-8859-1 in double quotes is read as windows-1252.
        {"ISO-8859-1", "\x80 \xE9", "\xE2\x82\xAC \xC3\xA9"},
        // iconv, byte by byte: the letter E2 stands alone, it is not
        // composed with the mark after it.
        {"windows-1258", "\xE2\xEC", "\xC3\xA2\xCC\x81"},
    };
    for (const auto &c : cases) {
        TextReader reader;
        reader.read(document(c.encoding, "\"", c.body));
        EXPECT_EQ(reader.elements, "<doc>") << c.encoding;
        EXPECT_EQ(reader.text, c.text) << c.encoding;
    }
}

TEST_F(KXXMLEncodingTest, MultiByteEncodingsAreNeverReadByteByByte) {
    const struct {
        const char *encoding;
        std::string body;
    } cases[] = {
        {"GBK", "\xD6\xD0\xCE\xC4"},       {"gb2312", "\xD6\xD0\xCE\xC4"},
        {"GB18030", "\xD6\xD0\xCE\xC4"},   {"Big5", "\xA4\xA4\xA4\xE5"},
        {"Shift_JIS", "\x93\xFA\x96\x7B"}, {"EUC-KR", "\xC7\xD1\xB1\xB9"},
        {"utf8", "\xE4\xB8\xAD"},
    };
    for (const auto &c : cases) {
        TextReader reader;
        reader.read(document(c.encoding, "'", c.body));
        // Reported as an unknown encoding: nothing is delivered, in
        // particular not the bytes read as ISO-8859-1.
        EXPECT_EQ(reader.elements, "") << c.encoding;
        EXPECT_EQ(reader.text, "") << c.encoding;
    }
}

TEST_F(KXXMLEncodingTest, UnknownEncodingsEndTheDocumentAtItsDeclaration) {
    TextReader reader;
    reader.read(document("no-such-encoding", "\"", "abc"));
    EXPECT_EQ(reader.elements, "");
}
