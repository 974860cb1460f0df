#ifndef KXSIMPLEBOOLEAN3OPTIONENTRY_H
#define KXSIMPLEBOOLEAN3OPTIONENTRY_H

#include "KXBoolean3OptionEntry.h"

class KXBoolean3Option;

// A three-state box over a three-state option; the option must outlive the
// entry.
class KXSimpleBoolean3OptionEntry : public KXBoolean3OptionEntry {
public:
    explicit KXSimpleBoolean3OptionEntry(KXBoolean3Option &option) : myOption(option) {}

    int initialState() const override;
    void onAccept(int state) override;

private:
    KXBoolean3Option &myOption;
};

#endif // KXSIMPLEBOOLEAN3OPTIONENTRY_H
