#include "LanguageList.h"

#include <set>

#include "KXDir.h"
#include "KXFile.h"
#include "KXLibrary.h"
#include "KXResource.h"

namespace {

std::vector<std::string> &codesList() {
    static std::vector<std::string> codes;
    return codes;
}

} // namespace

std::string LanguageList::patternsArchive() {
    return KXLibrary::FrameworkDirectory + KXLibrary::FileNameDelimiter + "languagePatterns.zip";
}

const std::vector<std::string> &LanguageList::languageCodes() {
    std::vector<std::string> &codes = codesList();
    if (!codes.empty()) {
        return codes;
    }
    std::set<std::string> found;
    found.insert("zh");
    KXSharedPtr<KXDir> directory = KXFile(patternsArchive()).openDirectory(false);
    if (!directory.isNull()) {
        std::vector<std::string> names;
        directory->collectFiles(names, false);
        for (const std::string &name : names) {
            const std::size_t underscore = name.find('_');
            if (underscore != std::string::npos) {
                found.insert(name.substr(0, underscore));
            }
        }
    }
    codes.assign(found.begin(), found.end());
    return codes;
}

std::string LanguageList::languageName(const std::string &code) {
    return KXResource::resource("language")[code].value();
}

void LanguageList::clearCodes() {
    codesList().clear();
}
