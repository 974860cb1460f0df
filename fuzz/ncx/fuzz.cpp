// Feeds arbitrary bytes to the NCX contents reader.
#include <cstddef>
#include <cstdint>

#include "../support/XmlFamilyFuzz.h"
#include "BookModel.h"
#include "BookReader.h"
#include "NCXReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startXmlFamilyFuzz();
    const std::string path = xmlFamilyFuzzFile("toc.ncx", data, size);
    BookModel model{KXSharedPtr<BookRecord>()};
    BookReader bookReader(model);
    NCXReader reader(bookReader);
    reader.readDocumentFromFile(path);
    // Adding up the sizes visits each label and target the reader stored. The sum feeds the return
    // value so that the walk has a use; in practice it can't reach the largest size_t, and the
    // result is 0.
    std::size_t bytes = 0;
    for (const auto &point : reader.pointsByOrder()) {
        bytes += point.second.label.size() + point.second.target.size();
    }
    return bytes == static_cast<std::size_t>(-1) ? 1 : 0;
}
