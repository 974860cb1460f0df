// Feeds arbitrary bytes to the language pattern reader as a pattern file,
// then walks and scores what it built, and counts the same bytes as a text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "../../tests/kestrix/core/filesystem/KXTestFSManager.h"
#include "../support/FuzzTempFolder.h"
#include "KXStatisticsGenerator.h"
#include "KXStatisticsXMLReader.h"

namespace {

std::string patternPath() {
    // The name is made once, so each input overwrites the same file instead of leaving another one
    // behind.
    static const std::string path = fuzzTempPath("statistics");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static bool installed = false;
    if (!installed) {
        installTestFSManager();
        installed = true;
    }
    const std::string path = patternPath();
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // The path never changes between inputs, so statistics cached under it would stand in for the
    // bytes just written; the cache is emptied before the read.
    KXStatisticsXMLReader::clearCache();
    KXSharedPtr<KXArrayBasedStatistics> pattern = KXStatisticsXMLReader().readStatistics(path);

    static KXStatisticsGenerator generator("\r\n ");
    KXMapBasedStatistics text;
    generator.generate(reinterpret_cast<const char *>(data), size, 3, text);
    KXStatistics::correlation(text, text.top(64));
    // A null pattern means the file gave no statistics; the text is still counted and scored
    // against its own top entries above.
    if (!pattern.isNull()) {
        KXStatistics::correlation(text, *pattern);
        KXArrayBasedStatistics copy;
        // Assigning over an existing object and then correlating the two walks the copied arrays
        // next to their source.
        copy = *pattern;
        KXStatistics::correlation(*pattern, copy);
    }
    // Scaling works on a copy, so that retain() meets the unscaled counts in text.
    KXMapBasedStatistics scaled = text;
    scaled.scaleToShort();
    scaled.retain(text);
    KXStatisticsXMLReader::clearCache();
    return 0;
}
