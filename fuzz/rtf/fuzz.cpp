// Feeds arbitrary bytes to the RTF readers: the text sample of the
// description, every model pass of RtfBookReader into a book model, and the
// decoding of every picture found. The first byte chooses the reading block
// and how the passes are cut.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/FuzzTempFolder.h"
#include "BookModel.h"
#include "BookReader.h"
#include "EngineStartup.h"
#include "KXSingleImage.h"
#include "ReadingPassState.h"
#include "RtfBookReader.h"
#include "RtfReader.h"
#include "RtfReaderStream.h"

namespace {

const char *const Encodings[] = {"windows-1252", "UTF-8", "windows-1251", "GBK"};

const std::string &documentPath() {
    static const std::string path = fuzzTempPath("document.rtf");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static bool started = false;
    if (!started) {
        started = true;
        initEngineServices();
    }
    const unsigned char choice = size > 0 ? data[0] : 0;
    const std::string &path = documentPath();
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();
    }

    static const std::size_t BlockSizes[] = {4096, 1, 7, 64};
    RtfReader::blockSize = BlockSizes[choice & 3];
    RtfReader::stopWaitBlocks = (choice & 4) != 0 ? 0 : 16;

    RtfReader::rtfDescriptionPass = 1;
    RtfReaderStream stream(path, 50000);
    stream.open();
    char sample[512];
    while (stream.read(sample, sizeof sample) > 0) {
    }
    stream.close();

    RtfReader::rtfDescriptionPass = 0;
    BookPartlyRead = 0;
    BookReadBlocks = 0;
    BookLoadingState = 0;
    SavedParagraphIndex = (choice & 8) != 0 ? -100 : 0;
    ClosedParagraphCount = 0;
    BookResumeOffset = 0;
    // A pass stops after every block once the first one has stopped.
    ReadingPassHooks::installed().processEvents = [] { BookLoadingState = 2; };
    BookModel model{KXSharedPtr<BookRecord>()};
    const std::string encoding = Encodings[(choice >> 4) & 3];
    std::size_t resumedAt = 0;
    for (int pass = 0; pass < 100000; ++pass) {
        RtfBookReader reader(model, encoding);
        reader.readDocument(path);
        if (BookPartlyRead == 0) {
            break;
        }
        // Every pass gets further into the file.
        if (pass > 0 && BookResumeOffset <= resumedAt) {
            __builtin_trap();
        }
        resumedAt = BookResumeOffset;
    }
    for (const auto &image : model.imageMap()) {
        static_cast<KXSingleImage *>(image.second.get())->stringData();
    }
    BookPartlyRead = 0;
    ReadingPassHooks::installed().processEvents = nullptr;
    RtfReader::blockSize = 4096;
    return 0;
}
