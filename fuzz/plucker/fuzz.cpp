// Plucker books come from anywhere: the record list, every record header,
// paragraph list, function code and alternate text, the compressed text
// and the image and grid records must be read or end the book cleanly,
// through the text stream and through the book reader, and the images the
// reader registers must give their bytes cleanly when drawn.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "../support/FuzzEngine.h"
#include "../support/FuzzTempFolder.h"
#include "BookModel.h"
#include "FormatModelSource.h"
#include "KXMultiImage.h"
#include "KXSingleImage.h"
#include "PluckerBookReader.h"
#include "PluckerTextStream.h"

namespace {

// The reader opens its book by path.
const std::string &bookPath() {
    static const std::string path = fuzzTempPath("book.pdb");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    PluckerTextStream stream(fuzzMemoryStream(bytes));
    if (stream.open()) {
        // A record gives at most its 16-bit text size.
        readWithinPalmDatabase(stream);
    }

    std::ofstream(bookPath(), std::ios::binary | std::ios::trunc) << bytes;
    {
        BookModel model{KXSharedPtr<BookRecord>()};
        FormatModelSource::record(model, bookPath(), "windows-1252");
        PluckerBookReader(model).readDocument();
        for (const auto &entry : model.imageMap()) {
            if (entry.second.isNull()) {
                continue;
            }
            if (entry.second->isSingle()) {
                static_cast<const KXSingleImage &>(*entry.second).stringData();
            } else {
                const KXMultiImage &grid = static_cast<const KXMultiImage &>(*entry.second);
                for (unsigned row = 0; row < grid.rows() && row < 8; ++row) {
                    for (unsigned column = 0; column < grid.columns() && column < 8; ++column) {
                        grid.subImage(row, column);
                    }
                }
            }
        }
    }
    std::remove(bookPath().c_str());
    return 0;
}
