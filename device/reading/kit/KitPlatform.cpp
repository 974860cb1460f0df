/*
 * Holds the start-up state in function-local statics, made on first use: the version entries and
 * one provider per format, registered by address. The grey table touches only the caller's array.
 */
#include "KitPlatform.h"

#include <map>

#include "KitDocument.h"
#include "MuContext.h"
#include "MuDocumentProvider.h"

namespace {

std::map<std::string, std::string> &kitVersionInfo() {
    static std::map<std::string, std::string> info;
    return info;
}

} // namespace

namespace kit {

void platformInit(int) {
    MuContext::get();
}

void setVersionInfo(const std::string &name, const std::string &value) {
    kitVersionInfo()[name] = value;
}

std::string versionInfo(const std::string &name) {
    // Uses find() rather than [], so asking for an unknown name adds no empty entry.
    const auto it = kitVersionInfo().find(name);
    return it == kitVersionInfo().end() ? std::string() : it->second;
}

void registerEPUBProvider() {
    static MuDocumentProvider provider(MuDocumentProvider::Epub);
    registerProvider(&provider);
}

void registerPDFProvider() {
    static MuDocumentProvider provider(MuDocumentProvider::Pdf);
    registerProvider(&provider);
}

void makeGrayClipTable(unsigned char *table, int depth) {
    if (table == nullptr) {
        return;
    }
    if (depth < 1 || depth > 4) {
        for (int i = 0; i < 256; ++i) {
            table[i] = static_cast<unsigned char>(i);
        }
        return;
    }
    const int steps = (1 << depth) - 1;
    for (int i = 0; i < 256; ++i) {
        // Adding 127 rounds to the nearest level: at depth 2 (steps 3), 42 gives level 0 and 43
        // level 1, stored as 85.
        const int level = (i * steps + 127) / 255;
        table[i] = static_cast<unsigned char>(level * 255 / steps);
    }
}

} // namespace kit
