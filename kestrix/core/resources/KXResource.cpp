#include "KXResource.h"

#include "KXLibrary.h"
#include "KXMissingResource.h"
#include "KXResourceTreeReader.h"
#include "KXSharedPtr.h"
#include "KXTreeResource.h"

namespace {

KXSharedPtr<KXTreeResource> ourRoot;

} // namespace

KXResource::KXResource(const std::string &name) : myName(name) {}

KXResource::~KXResource() = default;

const KXResource &KXResource::resource(const std::string &key) {
    loadData();
    return ourRoot->child(key);
}

void KXResource::clearData() {
    ourRoot.reset();
}

void KXResource::loadData() {
    if (!ourRoot.isNull()) {
        return;
    }
    ourRoot = new KXTreeResource(std::string());
    loadResourceFile("en");
    // The country query may read the locale and change the library's
    // language; the language file read here stays the one taken before it.
    const std::string language = KXLibrary::language();
    if (language != "en") {
        loadResourceFile(language);
    }
    const std::string country = KXLibrary::country();
    if (!country.empty()) {
        loadResourceFile(language + "_" + country);
    }
}

void KXResource::loadResourceFile(const std::string &fileName) {
    const std::string relativePath = KXLibrary::FileNameDelimiter + "resources" +
                                     KXLibrary::FileNameDelimiter + fileName + ".xml";
    KXResourceTreeReader(ourRoot).readDocumentFromFile(KXLibrary::FrameworkDirectory +
                                                       relativePath);
    KXResourceTreeReader(ourRoot).readDocumentFromFile(KXLibrary::ApplicationDirectory +
                                                       relativePath);
}
