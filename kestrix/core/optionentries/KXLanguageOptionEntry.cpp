#include "KXLanguageOptionEntry.h"

#include "KXStringOption.h"

KXLanguageOptionEntry::KXLanguageOptionEntry(KXStringOption &option,
                                             const std::vector<std::string> &codes)
    : KXAbstractLanguageOptionEntry(option.value(), codes), myOption(option) {}

void KXLanguageOptionEntry::onAcceptCode(const std::string &code) {
    myOption.setValue(code);
}
