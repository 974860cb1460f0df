// A Mobipocket book from anywhere: its description (MOBI header, EXTH
// records), cover and text are read without leaving record 0 or the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "../support/FuzzEngine.h"
#include "../support/FuzzTempFolder.h"
#include "BookModel.h"
#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "KXBookModelHooks.h"
#include "MobipocketPlugin.h"
#include "ReadingPassState.h"

// The library's book record is not part of the formats; the plug-in
// reaches it only through the hooks.
class BookRecord {};

namespace {

std::string mobipocketFuzzPath() {
    static const std::string path = fuzzTempPath("book.mobi");
    return path;
}

std::string mobipocketFuzzFilePath(const BookRecord &) {
    return mobipocketFuzzPath();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    KXBookModelHooks::installed().bookFilePath = mobipocketFuzzFilePath;
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    FILE *file = std::fopen(mobipocketFuzzPath().c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    MobipocketPlugin plugin;
    BookRecord book;
    plugin.readDescription(book);
    plugin.coverImage(book);
    BookModel model{KXSharedPtr<BookRecord>()};
    FormatModelSource::record(model, mobipocketFuzzPath(), "windows-1252");
    BookPartlyRead = 0;
    plugin.readModel(model);
    return 0;
}
