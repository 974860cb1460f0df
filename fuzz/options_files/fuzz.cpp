// Feeds arbitrary bytes to the options store's file readers. The input is a
// category file and a changes file, split at the first two zero bytes (both
// get the whole input when there are none). They are loaded from disk the
// way a store loads them, saved in full, and the store's values must then
// come back unchanged through the writers and readers: every category file
// and the changes file are written to memory and read into fresh stores.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "../../tests/kestrix/core/filesystem/KXTestFSManager.h"
#include "../../tests/support/KXMemoryInputStream.h"
#include "../../tests/support/KXMemoryOutputStream.h"
#include "ConfigChangeList.h"
#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "XMLConfig.h"
#include "XMLConfigDeltaWriter.h"
#include "XMLConfigReader.h"
#include "XMLConfigWriter.h"

namespace {

std::string ourUserFolder;
std::string ourEmptyFolder;

void removeFolders() {
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(ourUserFolder).parent_path(), error);
}

void setUp() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    installTestFSManager();
    const std::string base =
        DeviceRoot::temporary() + "/quillo-fuzz-options-" + std::to_string(getpid());
    ourUserFolder = base + "/user";
    ourEmptyFolder = base + "/none";
    std::filesystem::create_directories(ourUserFolder);
    std::atexit(removeFolders);
    KXLibrary::FrameworkDirectory = ourEmptyFolder;
    KXLibrary::ApplicationDirectory = ourEmptyFolder;
    KXLibrary::DefaultFilesPrefix = ourEmptyFolder + "/";
}

void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void clearUserFolder() {
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(ourUserFolder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

std::unique_ptr<XMLConfig> emptyStore() {
    KXLibrary::UserDirectory = ourEmptyFolder;
    return std::unique_ptr<XMLConfig>(new XMLConfig());
}

void readInto(XMLConfig &config, const std::string &category, const std::string &text) {
    XMLConfigReader(config, category)
        .readDocument(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(text)));
}

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The effective values of one store by category, as its files would hold
// them; the empty category is never written.
using Values = std::map<std::pair<std::string, std::string>, std::string>;
std::map<std::string, Values> valuesByCategory(const XMLConfig &config) {
    std::map<std::string, Values> result;
    for (const auto &group : config.groups()) {
        for (const auto &entry : group.second->entries()) {
            if (!entry.second.category().empty()) {
                result[entry.second.category()][{group.first, entry.first}] = entry.second.value();
            }
        }
    }
    return result;
}

void checkCategoryFilesRoundTrip(const XMLConfig &config) {
    const std::string missing = "\x01missing";
    for (const auto &category : valuesByCategory(config)) {
        KXMemoryOutputStream stream;
        stream.open();
        XMLConfigWriter(stream, config, category.first).write();
        const std::unique_ptr<XMLConfig> copy = emptyStore();
        readInto(*copy, category.first, stream.data());
        for (const auto &value : category.second) {
            check(copy->getValue(value.first.first, value.first.second, missing) == value.second);
        }
    }
}

void checkChangesFileRoundTrip(XMLConfig &config) {
    KXMemoryOutputStream stream;
    stream.open();
    XMLConfigDeltaWriter(stream, *config.changes()).write();
    const std::unique_ptr<XMLConfig> copy = emptyStore();
    readInto(*copy, XMLConfig::UnknownCategory, stream.data());
    const std::string missing = "\x01missing";
    for (const auto &group : config.changes()->groups()) {
        for (const auto &set : group.second->setValues()) {
            check(copy->getValue(group.first, set.first, missing) == set.second.value());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    setUp();
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::size_t split = input.find(std::string(2, '\0'));
    const std::string categoryFile = split == std::string::npos ? input : input.substr(0, split);
    const std::string changesFile = split == std::string::npos ? input : input.substr(split + 2);

    clearUserFolder();
    writeFile(ourUserFolder + "/ui.xml", categoryFile);
    writeFile(ourUserFolder + "/" + XMLConfig::ChangesFileName, changesFile);
    KXLibrary::UserDirectory = ourUserFolder;
    std::unique_ptr<XMLConfig> config(new XMLConfig());

    checkCategoryFilesRoundTrip(*config);
    checkChangesFileRoundTrip(*config);

    KXLibrary::UserDirectory = ourUserFolder;
    config->saveAll();
    // Nothing is written beside the user's folder.
    const std::filesystem::path base = std::filesystem::path(ourUserFolder).parent_path();
    for (const auto &entry : std::filesystem::directory_iterator(base)) {
        check(entry.path().filename() == "user");
    }
    config.reset();
    clearUserFolder();
    return 0;
}
