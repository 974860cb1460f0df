#ifndef KXABSTRACTLANGUAGEOPTIONENTRY_H
#define KXABSTRACTLANGUAGEOPTIONENTRY_H

#include <map>
#include <string>
#include <vector>

#include "KXComboOptionEntry.h"

// A list of languages shown by their display names, sorted by those names,
// with "other" at the end. The subclass decides what an accepted code does.
class KXAbstractLanguageOptionEntry : public KXComboOptionEntry {
public:
    // The display name of a language code. The language list of the language
    // detector installs its own at start-up; until then the names come
    // straight from the resource tree ("language" / code).
    using LanguageNameFunction = std::string (*)(const std::string &code);
    static void setLanguageNameFunction(LanguageNameFunction function);
    static std::string languageName(const std::string &code);

    static const std::string OtherCode; // "other"

    KXAbstractLanguageOptionEntry(const std::string &initialCode,
                                  const std::vector<std::string> &codes);

    using KXComboOptionEntry::onAccept;
    std::string initialValue() const override { return myInitialName; }
    std::vector<std::string> values() const override { return myNames; }
    // A name that is not in the list gives the empty code.
    void onAccept(const std::string &name) override;

    virtual void onAcceptCode(const std::string &code) = 0;

private:
    std::vector<std::string> myNames;
    std::map<std::string, std::string> myCodesByName;
    std::string myInitialName;

    static LanguageNameFunction ourLanguageNameFunction;
};

#endif // KXABSTRACTLANGUAGEOPTIONENTRY_H
