// Feeds arbitrary bytes, as the UTF-8 of a book's paragraphs, to the
// element builder, the line builder and the painter: every page of the
// text is laid out and painted on a surface of fixed character widths.
// The first byte chooses the language (its line-break rules and writing
// direction) and the width of the area; a line feed starts a paragraph.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../../tests/kestrix/text/area/PaintTestSupport.h"
#include "../support/FuzzEngine.h"
// The book fixture's hooks scope; the target links no test program.
#include "../../tests/kestrix/text/bookmodel/BookModelTestSupport.cpp"

namespace {

const char *const LayoutFuzzLanguages[] = {"en", "zh", "ja", "he", "ar", "ru", "de", "th"};
// Enough pages to reach the end of any input the fuzzer makes; a layout
// that stops moving ends the run too.
const int LayoutFuzzMaxPages = 400;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    // Staged once for the whole run: every fixture then shares the table
    // instead of loading it again for each input. Released at exit, so
    // that a leak check at the end of a run finds nothing left over.
    static const StagedUnicodeTable unicodeTable;
    (void)unicodeTable;
    const unsigned char choice = size > 0 ? data[0] : 0;
    PaintFixture fixture(LayoutFuzzLanguages[choice & 7], 30 + (choice >> 3) * 12, 120);
    const std::string text(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                           size > 0 ? size - 1 : 0);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        fixture.book.paragraph(text.substr(start, end - start));
        start = end + 1;
    }
    fixture.layOut();
    for (int page = 0; page < LayoutFuzzMaxPages; ++page) {
        const KXTextCursor end = fixture.area.endCursor;
        if (end.isNull() || (end.paragraphCursor()->isLast() && end.isEndOfParagraph()) ||
            end == fixture.area.startCursor) {
            break;
        }
        fixture.area.placeStartCursor(end.paragraphIndex(), end.elementIndex(), end.charIndex());
        fixture.area.preparePage();
        fixture.paint();
    }
    return 0;
}
