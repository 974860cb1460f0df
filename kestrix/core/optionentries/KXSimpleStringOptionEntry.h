#ifndef KXSIMPLESTRINGOPTIONENTRY_H
#define KXSIMPLESTRINGOPTIONENTRY_H

#include "KXStringOptionEntry.h"

class KXStringOption;

// A text line over a string option; the option must outlive the entry.
class KXSimpleStringOptionEntry : public KXStringOptionEntry {
public:
    explicit KXSimpleStringOptionEntry(KXStringOption &option) : myOption(option) {}

    using KXTextOptionEntry::onAccept;
    std::string initialValue() const override;
    void onAccept(const std::string &value) override;

private:
    KXStringOption &myOption;
};

#endif // KXSIMPLESTRINGOPTIONENTRY_H
