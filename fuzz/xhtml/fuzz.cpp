// Feeds arbitrary bytes to the XHTML reader, twice over one book reader as
// the ePub reader does with the documents of a pass.
#include <cstddef>
#include <cstdint>

#include "../support/XmlFamilyFuzz.h"
#include "BookModel.h"
#include "BookReader.h"
#include "XHTMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startXmlFamilyFuzz();
    const std::string path = xmlFamilyFuzzFile("ch.xhtml", data, size);
    xmlFamilyFuzzFile("p.png", reinterpret_cast<const std::uint8_t *>("png"), 3);
    BookModel model{KXSharedPtr<BookRecord>()};
    BookReader bookReader(model);
    bookReader.useMainTextModel();
    bookReader.pushTextKind(0);
    XHTMLReader reader(bookReader);
    reader.readFile(path, "ch.xhtml");
    bookReader.insertEndOfSectionParagraph();
    reader.readFile(path, "again.xhtml");
    bookReader.closeParagraph();
    return 0;
}
