// Feeds arbitrary bytes to the PML reader as the text of a book: tags,
// parameters and escapes cut anywhere must end in a model, never a crash.
// The first byte chooses the book's encoding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/FuzzEngine.h"
#include "BookModel.h"
#include "BookReader.h"
#include "PlainTextFormatOptions.h"
#include "PmlBookReader.h"

namespace {

const char *const Encodings[] = {"UTF-8", "windows-1252", "UTF-16", "no-such"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    const unsigned char choice = size > 0 ? data[0] : 0;
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    KXMemoryInputStream stream(bytes);
    stream.open();
    BookModel model{KXSharedPtr<BookRecord>()};
    PlainTextFormatOptions options("fuzz.pdb");
    BookReader bookReader(model);
    PmlBookReader reader(bookReader, options, Encodings[choice & 3]);
    bookReader.useMainTextModel();
    reader.readDocument(stream);
    // A second document through the same reader, as a footnote is read.
    stream.open();
    bookReader.useFootnoteModel("note");
    reader.readDocument(stream);
    return 0;
}
