/*
 * Checks which converter EncodedTextReader picks for an encoding name by comparing the UTF-8 that
 * a small subclass gets out of it.
 */
#include <gtest/gtest.h>

#include "EncodedTextReader.h"
#include "FormatsTestSupport.h"
#include "KXEncodingConverter.h"

namespace {

class ProbeReader : public EncodedTextReader {
public:
    explicit ProbeReader(const std::string &encoding) : EncodedTextReader(encoding) {}
    // The prefix is already in the output when the converter runs, so a result such as "="
    // followed by the text proves that it appends and does not overwrite.
    std::string convert(const std::string &prefix, const std::string &bytes) {
        std::string out = prefix;
        converter->convert(out, bytes.data(), bytes.data() + bytes.size());
        return out;
    }
};

TEST(EncodedTextReaderTest, ChoosesTheConverterOfTheEncoding) {
    // Comes before any reader is built, as its constructor registers the iconv provider with the
    // encoding collection.
    FormatsScope scope;
    struct Case {
        const char *encoding;
        std::string bytes;
        std::string want;
    };
    const Case cases[] = {
        // Latin-1 is read as windows-1252, whose 0x80 is the euro sign.
        {"ISO-8859-1", "\x80\xE9", "=\xE2\x82\xAC\xC3\xA9"},
        {"iso-8859-1", "\x80", "=\xE2\x82\xAC"},
        {"windows-1251", "\xC0", "=\xD0\x90"},
        // Unknown and empty names pass the bytes through, appended.
        {"no-such-encoding", "\xC3\xA9", "=\xC3\xA9"},
        {"", "\xC3\xA9", "=\xC3\xA9"},
    };
    for (const Case &c : cases) {
        ProbeReader reader(c.encoding);
        EXPECT_EQ(reader.convert("=", c.bytes), c.want) << c.encoding;
    }
}

} // namespace
