// eReader books come from anywhere: the record list, record 0, the
// footnote-id and image records and every text record must be read or
// end the book cleanly, through the stream and through the plug-in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/FuzzEngine.h"
#include "BookModel.h"
#include "EReaderPlugin.h"
#include "EReaderStream.h"
#include "PlainTextFormatOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    EReaderStream stream(fuzzMemoryStream(bytes));
    if (stream.open()) {
        // Every text record gives at most one record of text.
        readWithinPalmDatabase(stream);
        for (const auto &image : stream.images()) {
            if (static_cast<std::uint64_t>(image.second.offset) + image.second.size > size) {
                __builtin_trap();
            }
        }
        for (const auto &footnote : stream.footnotes()) {
            if (footnote.second >= stream.pdbHeader().recordOffsets.size()) {
                __builtin_trap();
            }
        }
    }

    static const EReaderPlugin plugin;
    BookModel model{KXSharedPtr<BookRecord>()};
    PlainTextFormatOptions options("fuzz.pdb");
    plugin.readDocumentInternal(
        "fuzz.pdb", model, options, "windows-1252",
        KXSharedPtr<KXInputStream>(new EReaderStream(fuzzMemoryStream(bytes))));
    return 0;
}
