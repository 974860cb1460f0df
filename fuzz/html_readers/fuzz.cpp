// An HTML page from anywhere, through what reads it before its text: the
// text-only reader that feeds encoding and language detection (into a
// buffer of a fixed size, never past it) and the description reader that
// takes the title and the declared character set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/XmlFamilyFuzz.h"
#include "HtmlDescriptionReader.h"
#include "HtmlPlugin.h"
#include "HtmlTextOnlyReader.h"

namespace {

const char *const HtmlFuzzEncodings[] = {"UTF-8", "windows-1251", "UTF-16", "GBK"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startXmlFamilyFuzz();
    const unsigned char choice = size > 0 ? data[0] : 0;
    const std::string page(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                           size > 0 ? size - 1 : 0);
    {
        // A small buffer, so that the input runs past its end.
        const std::size_t limit = 1 + (choice >> 2) * 8;
        std::vector<char> buffer(limit + 16, '\x7F');
        HtmlTextOnlyReader reader(buffer.data(), limit);
        KXSharedPtr<KXInputStream> stream = fuzzMemoryStream(page);
        reader.readDocument(*stream);
        if (reader.filled() > limit || buffer[limit] != '\x7F') {
            __builtin_trap();
        }
    }
    {
        BookRecord book;
        HtmlDescriptionReader reader(book, HtmlFuzzEncodings[choice & 3]);
        KXSharedPtr<KXInputStream> stream = fuzzMemoryStream(page);
        reader.readDocument(*stream);
    }
    // The plug-in's own path: detection over the stripped text, then the
    // head in the encoding found.
    BookRecord book;
    book.path = xmlFamilyFuzzFile("page.html", reinterpret_cast<const std::uint8_t *>(page.data()),
                                  page.size());
    HtmlPlugin().readDescription(book);
    return 0;
}
