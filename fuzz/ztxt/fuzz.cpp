// zTXT books come from anywhere: the record list, the zero record and the
// deflate data of every text record, in either mode, must decode or end
// the text cleanly, through the stream and through the plug-in's reading.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../../tests/support/KXMemoryInputStream.h"
#include "BookModel.h"
#include "EngineStartup.h"
#include "KXConfig.h"
#include "KXOption.h"
#include "PlainTextFormatOptions.h"
#include "ZTXTPlugin.h"
#include "ZTXTStream.h"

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

    ZTXTStream stream(memory(bytes));
    if (stream.open()) {
        char chunk[4096];
        std::size_t total = 0;
        for (std::size_t got; (got = stream.read(chunk, sizeof chunk)) > 0;) {
            total += got;
            // No mode gives more than a record size for each record.
            if (total > 65535u * 65535u) {
                __builtin_trap();
            }
        }
        // A backward seek reopens and decodes again.
        stream.seek(3, true);
        stream.read(chunk, 10);
    }

    static const ZTXTPlugin plugin;
    BookModel model{KXSharedPtr<BookRecord>()};
    PlainTextFormatOptions options("fuzz.pdb");
    plugin.readDocumentInternal("fuzz.pdb", model, options, "windows-1252",
                                KXSharedPtr<KXInputStream>(new ZTXTStream(memory(bytes))));
    return 0;
}
