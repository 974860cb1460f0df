// eReader books come from anywhere: the record list, record 0, the
// footnote-id and image records and every text record must be read or
// end the book cleanly, through the stream and through the plug-in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../../tests/support/KXMemoryInputStream.h"
#include "BookModel.h"
#include "EReaderPlugin.h"
#include "EReaderStream.h"
#include "EngineStartup.h"
#include "KXConfig.h"
#include "KXOption.h"
#include "PlainTextFormatOptions.h"

namespace {

void startEngine() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    initEngineServices();
    static KXSharedPtr<KXConfig> store = KXOption::createConfigInstance();
}

KXSharedPtr<KXInputStream> memory(const std::string &bytes) {
    return KXSharedPtr<KXInputStream>(new KXMemoryInputStream(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startEngine();
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    EReaderStream stream(memory(bytes));
    if (stream.open()) {
        char chunk[4096];
        std::size_t total = 0;
        for (std::size_t got; (got = stream.read(chunk, sizeof chunk)) > 0;) {
            total += got;
            // Every text record gives at most one record of text.
            if (total > 65535u * 65535u) {
                __builtin_trap();
            }
        }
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
    plugin.readDocumentInternal("fuzz.pdb", model, options, "windows-1252",
                                KXSharedPtr<KXInputStream>(new EReaderStream(memory(bytes))));
    return 0;
}
