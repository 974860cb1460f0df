// Feeds arbitrary bytes to the plain-text reader: layout detection, the
// content sniffers and every reading pass of TxtBookReader into a book
// model. The first byte chooses the encoding and the layout options.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/FuzzEngine.h"
#include "BookModel.h"
#include "BookReader.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextLayoutDetector.h"
#include "ReadingPassState.h"
#include "TextContentSniffer.h"
#include "TxtBookReader.h"

namespace {

// Sets up the engine once per process, then sniffs each input, fixes its layout options and reads
// it into one model, with a fresh reader for every pass. The passes are tied together by the
// global reading state, which is zeroed before the first of them.
void startEngine() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    startFuzzEngine();
    TxtBookReader::installCounters();
}

const char *const Encodings[] = {"UTF-8", "windows-1252", "windows-1251", "GBK",
                                 "Big5",  "UTF-16",       "KOI8-R",       "no-such"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startEngine();
    const unsigned char choice = size > 0 ? data[0] : 0;
    // The choosing byte stays in the text, so it is also read as content.
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    KXMemoryInputStream stream(bytes);
    TextContentSniffer sniffer;
    sniffer.looksLikeHtml(stream);
    sniffer.looksLikePpl(stream);

    PlainTextFormatOptions options("fuzz.txt");
    if ((choice & 0x80) != 0) {
        PlainTextLayoutDetector().detect(stream, options);
    } else {
        // Bit 4 counts towards both the empty lines and the encoding: 0x35 gives break type 2, a
        // contents table, 3 empty lines and GBK.
        const int breakTypes[] = {1, 2, 3, 6};
        options.breakType.setValue(breakTypes[choice & 3]);
        options.createContentsTable.setValue((choice & 4) != 0);
        options.emptyLinesBeforeNewSection.setValue(1 + ((choice >> 3) & 3));
    }

    BookPartlyRead = 0;
    BookReadBlocks = 0;
    SavedParagraphIndex = 0;
    ClosedParagraphCount = 0;
    BookResumeOffset = 0;
    BookModel model{KXSharedPtr<BookRecord>()};
    const std::string encoding = Encodings[(choice >> 4) & 7];
    for (int pass = 0; pass < 1000; ++pass) {
        const std::size_t before = BookResumeOffset;
        TxtBookReader reader(model, options, encoding);
        reader.readDocument(stream);
        // The first pass may leave the offset where it was; from the second on, a pass that gains
        // nothing ends the loop, which could otherwise repeat it up to 1000 times.
        if (BookPartlyRead == 0 || (pass > 0 && BookResumeOffset <= before)) {
            break;
        }
    }
    BookPartlyRead = 0;
    return 0;
}
