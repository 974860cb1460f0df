#include "KXResource.h"

#include <vector>

#include "KXLibrary.h"
#include "KXMissingResource.h"
#include "KXResourceTreeReader.h"
#include "KXSharedPtr.h"
#include "KXTreeResource.h"

namespace {

KXSharedPtr<KXTreeResource> ourRoot;
// The files a fixed language has the first read take, in reading order;
// empty while none is fixed.
std::vector<std::string> ourFixedFiles;

// The files of the tree in reading order, later ones overriding earlier
// values: "en", the language, language_country, each of the framework
// folder and then of the application folder.
std::vector<std::string> resourceFiles(const std::string &language) {
    std::vector<std::string> names = {"en"};
    if (language != "en") {
        names.push_back(language);
    }
    const std::string country = KXLibrary::country();
    if (!country.empty()) {
        names.push_back(language + "_" + country);
    }
    std::vector<std::string> files;
    for (const std::string &name : names) {
        const std::string relativePath = KXLibrary::FileNameDelimiter + "resources" +
                                         KXLibrary::FileNameDelimiter + name + ".xml";
        files.push_back(KXLibrary::FrameworkDirectory + relativePath);
        files.push_back(KXLibrary::ApplicationDirectory + relativePath);
    }
    return files;
}

} // namespace

KXResource::KXResource(const std::string &name) : myName(name) {}

KXResource::~KXResource() = default;

const KXResource &KXResource::resource(const std::string &key) {
    loadData();
    return ourRoot->child(key);
}

void KXResource::readInLanguage(const std::string &language) {
    if (ourRoot.isNull()) {
        ourFixedFiles = resourceFiles(language);
    }
}

void KXResource::clearData() {
    ourRoot.reset();
    ourFixedFiles.clear();
}

void KXResource::loadData() {
    if (!ourRoot.isNull()) {
        return;
    }
    // The country query may read the locale and change the library's
    // language; the language file read stays the one taken before it.
    const std::vector<std::string> files =
        ourFixedFiles.empty() ? resourceFiles(KXLibrary::language()) : ourFixedFiles;
    ourFixedFiles.clear();
    ourRoot = new KXTreeResource(std::string());
    for (const std::string &file : files) {
        KXResourceTreeReader(ourRoot).readDocumentFromFile(file);
    }
}
