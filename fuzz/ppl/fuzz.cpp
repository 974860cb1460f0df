// The PPL text of a TCR book, as its plug-in hands it over once the TCR
// dictionary is undone: the signature, the opening block and the body
// lines, in the encoding the first byte chooses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/FuzzEngine.h"
#include "BookModel.h"
#include "PPLBookReader.h"

namespace {

const char *const PplFuzzEncodings[] = {"windows-1252", "windows-1251", "UTF-8", "UTF-16",
                                        "GBK",          "KOI8-R",       "Big5",  "no-such"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    const unsigned char choice = size > 0 ? data[0] : 0;
    const std::string text(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                           size > 0 ? size - 1 : 0);
    BookModel model{KXSharedPtr<BookRecord>()};
    PPLBookReader reader(model, PplFuzzEncodings[choice & 7]);
    KXSharedPtr<KXInputStream> stream = fuzzMemoryStream(text);
    reader.readDocument(*stream);
    return 0;
}
