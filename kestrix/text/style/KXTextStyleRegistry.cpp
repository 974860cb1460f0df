/*
 * Owns at most one decoration for each text kind and fills its map by parsing the style file while
 * it is being constructed. Lookups hand out pointers that stay owned by the map, so they are good
 * only until the instance is deleted.
 */
#include "KXTextStyleRegistry.h"

#include "KXLibrary.h"
#include "KXOptionCategory.h"
#include "KXTextStyleDecoration.h"
#include "KXTextStyleReader.h"

KXTextStyleRegistry *KXTextStyleRegistry::ourInstance = nullptr;

KXTextStyleRegistry &KXTextStyleRegistry::instance() {
    if (ourInstance == nullptr) {
        ourInstance = new KXTextStyleRegistry();
    }
    return *ourInstance;
}

void KXTextStyleRegistry::deleteInstance() {
    delete ourInstance;
    ourInstance = nullptr;
}

// The map is ready before the body runs, so the reader can register into it. Nothing reached from
// the parsing may call instance(): ourInstance is still null then, and the call would start a
// second registry.
KXTextStyleRegistry::KXTextStyleRegistry()
    : autoHyphenationOption(KXOptionCategory::Ui, "Options", "AutoHyphenation", true),
      useCustomFontsOption(KXOptionCategory::Ui, "Style", "UseCustomFonts", false) {
    // A missing or damaged file leaves the styles read so far; it is not
    // reported, the text is then shown with the base style.
    KXTextStyleReader(*this).readDocumentFromFile(KXLibrary::DefaultFilesPrefix + "styles.xml");
}

KXTextStyleRegistry::~KXTextStyleRegistry() {
    for (auto &entry : myDecorations) {
        delete entry.second;
    }
}

const KXTextStyleDecoration *KXTextStyleRegistry::decoration(std::uint8_t kind) const {
    const auto it = myDecorations.find(kind);
    return it == myDecorations.end() ? nullptr : it->second;
}

KXTextStyleDecoration *KXTextStyleRegistry::decoration(std::uint8_t kind) {
    const auto it = myDecorations.find(kind);
    return it == myDecorations.end() ? nullptr : it->second;
}

bool KXTextStyleRegistry::registerDecoration(std::uint8_t kind, KXTextStyleDecoration *decoration) {
    // emplace leaves an existing entry untouched, so pointers handed out earlier for that kind
    // stay valid.
    if (!myDecorations.emplace(kind, decoration).second) {
        delete decoration;
        return false;
    }
    return true;
}
