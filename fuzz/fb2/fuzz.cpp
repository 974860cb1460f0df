// Feeds arbitrary bytes, as a FictionBook 2 file, to the description, book
// and cover readers.
#include <cstddef>
#include <cstdint>

#include "../support/XmlFamilyFuzz.h"
#include "BookModel.h"
#include "FB2Plugin.h"
#include "FormatModelSource.h"
#include "KXImage.h"
#include "KXSingleImage.h"

// Stores the input as book.fb2 and passes that one path to all three readers. The description
// fills a BookRecord that the cover reader takes afterwards, while the model is built on a null
// record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startXmlFamilyFuzz();
    const std::string path = xmlFamilyFuzzFile("book.fb2", data, size);
    BookRecord book;
    book.path = path;
    const FB2Plugin plugin;
    plugin.readDescription(book);
    {
        BookModel model{KXSharedPtr<BookRecord>()};
        FormatModelSource::record(model, path, "");
        plugin.readModel(model);
    }
    const KXSharedPtr<KXImage> cover = plugin.coverImage(book);
    // The cast below is valid only for a single image, hence both tests.
    if (!cover.isNull() && cover->isSingle()) {
        static_cast<const KXSingleImage &>(*cover).stringData();
    }
    return 0;
}
