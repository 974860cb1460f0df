#ifndef KXLANGUAGEOPTIONENTRY_H
#define KXLANGUAGEOPTIONENTRY_H

#include "KXAbstractLanguageOptionEntry.h"

class KXStringOption;

// The language list over a string option that holds a language code; the
// option must outlive the entry.
class KXLanguageOptionEntry : public KXAbstractLanguageOptionEntry {
public:
    KXLanguageOptionEntry(KXStringOption &option, const std::vector<std::string> &codes);

    void onAcceptCode(const std::string &code) override;

private:
    KXStringOption &myOption;
};

#endif // KXLANGUAGEOPTIONENTRY_H
