#ifndef KXSIMPLEBOOLEANOPTIONENTRY_H
#define KXSIMPLEBOOLEANOPTIONENTRY_H

#include "KXBooleanOptionEntry.h"

class KXBooleanOption;

// A check box over a boolean option; the option must outlive the entry.
class KXSimpleBooleanOptionEntry : public KXBooleanOptionEntry {
public:
    explicit KXSimpleBooleanOptionEntry(KXBooleanOption &option) : myOption(option) {}

    bool initialState() const override;
    void onAccept(bool state) override;

private:
    KXBooleanOption &myOption;
};

#endif // KXSIMPLEBOOLEANOPTIONENTRY_H
