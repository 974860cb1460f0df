// Any page goes through the HTML tokenizer and the book reader: tags,
// references, comments and preformatted text in every state a chunk may
// cut, read in one pass and again in passes, never past the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/FuzzEngine.h"
#include "BookModel.h"
#include "BookReader.h"
#include "HtmlBookReader.h"
#include "HtmlReaderStream.h"
#include "PlainTextFormatOptions.h"
#include "ReadingPassState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    if (size == 0) {
        return 0;
    }
    // Byte 0: the break type of preformatted text and whether to read in
    // passes.
    const int breakType = data[0] & 7;
    const bool passes = (data[0] & 8) != 0;
    const std::string page(reinterpret_cast<const char *>(data + 1), size - 1);
    BookModel model{KXSharedPtr<BookRecord>()};
    PlainTextFormatOptions options("/fuzz/page.html");
    options.breakType.setValue(breakType);
    BookPartlyRead = 0;
    BookResumeOffset = 0;
    ClosedParagraphCount = 0;
    SavedParagraphIndex = 1;
    int count = 0;
    do {
        HtmlBookReader reader("", model, options, (data[0] & 16) != 0 ? "windows-1251" : "UTF-8");
        reader.setIncremental(passes);
        KXSharedPtr<KXInputStream> stream = fuzzMemoryStream(page);
        reader.readDocument(*stream);
        // Each pass moves on: a pass that ended early has read something.
        if (++count > static_cast<int>(page.size()) + 2) {
            __builtin_trap();
        }
    } while (passes && BookPartlyRead != 0);
    HtmlReaderStream text(fuzzMemoryStream(page), 1000);
    if (text.open()) {
        readWithinPalmDatabase(text);
        if (text.openedSize() > 1000) {
            __builtin_trap();
        }
    }
    return 0;
}
