// Feeds arbitrary bytes as "Encodings.xml" to a fresh encoding collection
// and looks up, converts and fills tables for everything it keeps. The
// collection of the run is made too, so that declarations naming encodings
// expat lacks come back into the collection while it reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/FuzzTempFolder.h"
#include "DummyEncodingConverterProvider.h"
#include "IConvEncodingConverterProvider.h"
#include "KXEncodingCollection.h"
#include "KXLibrary.h"
#include "KXUnixFSManager.h"
#include "MyEncodingConverterProvider.h"

namespace {

// The first call prepares one framework folder for the whole process; each input then replaces its
// Encodings.xml and is read by a new local collection. Every info found there goes through
// exercise(), which makes a converter, converts a short text and fills a byte table. A second
// collection, shared through Instance(), lives on between inputs. frameworkFolder() has to come
// first, because it sets the file system manager and the framework directory.
class FuzzFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override { return name; }
};

void writeFile(const std::string &path, const std::string &content) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
}

// A framework folder with two small tables beside the fuzzed description.
const std::string &frameworkFolder() {
    // A non-empty folder means the setup is done, so the manager is installed and the shared
    // collection gets its provider only once.
    static std::string folder;
    if (folder.empty()) {
        folder = fuzzTempFolder();
        const std::string encodings = folder + "/encodings";
        mkdir(encodings.c_str(), 0700);
        // The one-byte table maps C0 and 80, and the two-byte table below maps B0A1. The text in
        // exercise() holds all of these bytes, so both tables have an entry to hit.
        writeFile(encodings + "/cyr", "<encoding bytes=\"1\"><char code=\"C0\" unicode=\"410\"/>"
                                      "<char code=\"80\" unicode=\"0\"/></encoding>");
        writeFile(encodings + "/dbcs",
                  "<encoding bytes=\"2\"><char code=\"B0A1\" unicode=\"554A\"/>"
                  "</encoding>");
        // Holds the place until the first input is written over it.
        writeFile(encodings + "/Encodings.xml", "");
        KXFSManager::installInstance(new FuzzFSManager());
        KXLibrary::FrameworkDirectory = folder;
        KXEncodingCollection::Instance().registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
    }
    return folder;
}

// Takes a null info, so callers can pass the result of a lookup without testing it first.
void exercise(const KXSharedPtr<KXEncodingConverterInfo> &info) {
    if (info.isNull()) {
        return;
    }
    KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
    if (converter.isNull()) {
        return;
    }
    std::string text;
    // Read in pairs, B0 A1 and C0 FF are complete, while the final 80 has no trail byte, so
    // flush() can meet an unfinished character.
    converter->convertString(text, "abc \xB0\xA1 \xC0\xFF\x80");
    converter->flush(text);
    int table[KXEncodingConverter::TableSize];
    converter->fillTable(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string &folder = frameworkFolder();
    writeFile(folder + "/encodings/Encodings.xml",
              std::string(reinterpret_cast<const char *>(data), size));

    // Made anew for each input, after the file is written, so nothing kept from an earlier
    // description answers for this one.
    KXEncodingCollection collection;
    collection.registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new DummyEncodingConverterProvider()));
    collection.registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new MyEncodingConverterProvider()));
    collection.registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
    std::size_t names = 0;
    for (const auto &set : collection.sets()) {
        for (const auto &info : set->infos()) {
            for (const std::string &alias : info->aliases()) {
                // An alias listed by an info need not resolve through the collection, so a miss is
                // not an error; hits are only counted for the return value.
                if (collection.info(alias) != nullptr) {
                    ++names;
                }
            }
            info->visibleName();
            exercise(info);
        }
    }
    exercise(collection.info("iso-8859-1"));
    exercise(collection.infoByCode(1251));
    // A negative code tries the lookup with a number outside the usual range.
    exercise(collection.infoByCode(-1));
    // The collection of the run reads the first input it meets.
    exercise(KXEncodingCollection::Instance().info("cyr"));
    return names > 1000000 ? 1 : 0;
}
