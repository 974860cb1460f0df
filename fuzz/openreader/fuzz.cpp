// Feeds arbitrary bytes, as the ".orb" description of an OpenReader book
// beside a few documents and a picture, to the description reader (title,
// authors, language, tags) and the book reader (spine, cover, contents
// pointers, footnote documents and pictures).
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/XmlFamilyFuzz.h"
#include "BookModel.h"
#include "FormatModelSource.h"
#include "OpenReaderPlugin.h"

namespace {

void writeOpenReaderFuzzNeighbours() {
    static bool written = false;
    if (written) {
        return;
    }
    written = true;
    const std::string document = "<?xml version=\"1.0\"?><html><body><p>one</p><p id=\"s\">two"
                                 "<img src=\"pic.png\"/></p></body></html>";
    for (const char *name : {"ch1.xhtml", "ch2.xhtml", "note.xhtml"}) {
        xmlFamilyFuzzFile(name, reinterpret_cast<const std::uint8_t *>(document.data()),
                          document.size());
    }
    xmlFamilyFuzzFile("pic.png", reinterpret_cast<const std::uint8_t *>("png"), 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startXmlFamilyFuzz();
    writeOpenReaderFuzzNeighbours();
    const std::string path = xmlFamilyFuzzFile("book.orb", data, size);
    const OpenReaderPlugin plugin;
    BookRecord book;
    book.path = path;
    plugin.readDescription(book);
    BookModel model{KXSharedPtr<BookRecord>()};
    FormatModelSource::record(model, path, "");
    plugin.readModel(model);
    return 0;
}
