// Feeds arbitrary bytes, as the OPF package of a book folder holding a few
// documents, to the metadata, book and cover readers of the ePub plug-in.
#include <cstddef>
#include <cstdint>

#include "../support/XmlFamilyFuzz.h"
#include "BookModel.h"
#include "FormatModelSource.h"
#include "KXImage.h"
#include "OEBPlugin.h"
#include "ReadingPassState.h"

namespace {

void writeOpfFuzzNeighbours() {
    // The neighbours are the same for each input, so they are written once per process; only
    // content.opf is replaced afterwards.
    static bool written = false;
    if (written) {
        return;
    }
    written = true;
    const std::string document = "<html><body><p>a<img src=\"c.png\"/>b</p></body></html>";
    const std::string ncx = "<ncx><navMap><navPoint><navLabel><text>x</text></navLabel>"
                            "<content src=\"a.xhtml\"/></navPoint></navMap></ncx>";
    xmlFamilyFuzzFile("a.xhtml", reinterpret_cast<const std::uint8_t *>(document.data()),
                      document.size());
    xmlFamilyFuzzFile("toc.ncx", reinterpret_cast<const std::uint8_t *>(ncx.data()), ncx.size());
    // These three bytes are no valid PNG: the name resolves to a file, but its content can't be
    // decoded as a picture.
    xmlFamilyFuzzFile("c.png", reinterpret_cast<const std::uint8_t *>("png"), 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startXmlFamilyFuzz();
    writeOpfFuzzNeighbours();
    const std::string path = xmlFamilyFuzzFile("content.opf", data, size);
    BookRecord book;
    book.path = path;
    const OEBPlugin plugin;
    plugin.readDescription(book);
    {
        // Both are globals that outlive an input, so they are reset here; otherwise a run would
        // depend on the input before it.
        BookPartlyRead = 0;
        SavedParagraphIndex = 0;
        BookModel model{KXSharedPtr<BookRecord>()};
        FormatModelSource::record(model, path, "");
        plugin.readModel(model);
        // While the flag says the book is only partly read, the same model is read further. With
        // the first call above, that makes at most 65 reads, so a book that never finishes can't
        // hold up the run.
        for (int pass = 0; BookPartlyRead != 0 && pass < 64; ++pass) {
            plugin.readModel(model);
        }
        // The loop may stop at its limit with the flag still set; it is cleared before the cover
        // is read.
        BookPartlyRead = 0;
    }
    plugin.coverImage(book);
    return 0;
}
