// Reads an RTF book into a book model the way the reading window does, every
// pass until the end, and writes the text of its paragraphs to standard
// output: the RTF reading path alone, for bench/rtf/run.
#include <cstdio>
#include <string>

#include "BookModel.h"
#include "BookReader.h"
#include "EngineStartup.h"
#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "ReadingPassState.h"
#include "RtfBookReader.h"
#include "RtfReader.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rtfread ENCODING FILE.rtf\n");
        return 2;
    }
    initEngineServices();
    RtfReader::rtfDescriptionPass = 0;
    BookPartlyRead = 0;
    SavedParagraphIndex = 0;
    ClosedParagraphCount = 0;
    BookModel model{KXSharedPtr<BookRecord>()};
    do {
        RtfBookReader reader(model, argv[1]);
        if (!reader.readDocument(argv[2]) && BookPartlyRead == 0 && ClosedParagraphCount == 0) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
    } while (BookPartlyRead != 0);
    const KXTextModel &text = *model.bookTextModel();
    std::string out;
    for (int i = 0; i < text.paragraphCount(); ++i) {
        const KXTextParagraph &paragraph = *text.paragraph(i);
        if (paragraph.entryCount() != 0) {
            for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
                KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
                if (auto *piece = dynamic_cast<KXTextEntry *>(entry.get())) {
                    out.append(piece->data(), piece->byteLength());
                }
            }
        }
        out += '\n';
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
