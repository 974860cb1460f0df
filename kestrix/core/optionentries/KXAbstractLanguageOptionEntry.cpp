#include "KXAbstractLanguageOptionEntry.h"

#include "KXResource.h"

const std::string KXAbstractLanguageOptionEntry::OtherCode = "other";

KXAbstractLanguageOptionEntry::LanguageNameFunction
    KXAbstractLanguageOptionEntry::ourLanguageNameFunction = nullptr;

void KXAbstractLanguageOptionEntry::setLanguageNameFunction(LanguageNameFunction function) {
    ourLanguageNameFunction = function;
}

std::string KXAbstractLanguageOptionEntry::languageName(const std::string &code) {
    if (ourLanguageNameFunction != nullptr) {
        return ourLanguageNameFunction(code);
    }
    return KXResource::resource("language")[code].value();
}

KXAbstractLanguageOptionEntry::KXAbstractLanguageOptionEntry(
    const std::string &initialCode, const std::vector<std::string> &codes) {
    bool initialFound = false;
    for (const std::string &code : codes) {
        const std::string name = languageName(code);
        myCodesByName[name] = code;
        if (code == initialCode) {
            myInitialName = name;
            initialFound = true;
        }
    }
    for (const auto &entry : myCodesByName) {
        myNames.push_back(entry.first);
    }
    const std::string otherName = languageName(OtherCode);
    myNames.push_back(otherName);
    myCodesByName[otherName] = OtherCode;
    if (!initialFound) {
        myInitialName = otherName;
    }
}

void KXAbstractLanguageOptionEntry::onAccept(const std::string &name) {
    onAcceptCode(myCodesByName[name]);
}
