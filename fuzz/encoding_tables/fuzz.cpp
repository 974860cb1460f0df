// Feeds arbitrary bytes as a table file of the encodings folder: the table
// provider makes its converter, which converts every byte and many pairs,
// in chunks, and fills the XML parser's byte table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/FuzzTempFolder.h"
#include "KXEncodingConverter.h"
#include "KXLibrary.h"
#include "KXUnixFSManager.h"
#include "MyEncodingConverterProvider.h"

namespace {

class FuzzFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override { return name; }
};

const char TableName[] = "fuzzed";

std::string tablePath() {
    static std::string path;
    if (path.empty()) {
        const std::string encodings = fuzzTempPath("encodings");
        mkdir(encodings.c_str(), 0700);
        path = encodings + "/" + TableName;
        std::FILE *file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            std::abort();
        }
        std::fclose(file);
        KXFSManager::installInstance(new FuzzFSManager());
        KXLibrary::FrameworkDirectory = fuzzTempFolder();
    }
    return path;
}

// Every byte value, and pairs of lead bytes with every trail.
const std::string &probe() {
    static std::string bytes;
    if (bytes.empty()) {
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
        for (int lead = 0x80; lead < 0x100; lead += 7) {
            for (int trail = 0; trail < 0x100; trail += 3) {
                bytes += static_cast<char>(lead);
                bytes += static_cast<char>(trail);
            }
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = tablePath();
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    MyEncodingConverterProvider provider;
    KXSharedPtr<KXEncodingConverter> converter = provider.createConverter(TableName);
    if (converter.isNull()) {
        return 0;
    }
    const std::string &bytes = probe();
    std::string text;
    // Odd chunk sizes cut pairs everywhere.
    for (std::size_t at = 0; at < bytes.size(); at += 13) {
        const std::size_t end = at + 13 < bytes.size() ? at + 13 : bytes.size();
        converter->convert(text, bytes.data() + at, bytes.data() + end);
    }
    converter->flush(text);
    converter->reset();
    int table[KXEncodingConverter::TableSize];
    converter->fillTable(table);
    return text.size() > bytes.size() * 3 ? 1 : 0;
}
