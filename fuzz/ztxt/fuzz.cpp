// zTXT books come from anywhere: the record list, the zero record and the
// deflate data of every text record, in either mode, must decode or end
// the text cleanly, through the stream and through the plug-in's reading.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/FuzzEngine.h"
#include "BookModel.h"
#include "PlainTextFormatOptions.h"
#include "ZTXTPlugin.h"
#include "ZTXTStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    ZTXTStream stream(fuzzMemoryStream(bytes));
    if (stream.open()) {
        // No mode gives more than a record size for each record.
        readWithinPalmDatabase(stream);
        // A backward seek reopens and decodes again.
        char chunk[10];
        stream.seek(3, true);
        stream.read(chunk, sizeof chunk);
    }

    static const ZTXTPlugin plugin;
    BookModel model{KXSharedPtr<BookRecord>()};
    PlainTextFormatOptions options("fuzz.pdb");
    plugin.readDocumentInternal(
        "fuzz.pdb", model, options, "windows-1252",
        KXSharedPtr<KXInputStream>(new ZTXTStream(fuzzMemoryStream(bytes))));
    return 0;
}
