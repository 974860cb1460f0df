#ifndef KXBOOLEAN3OPTIONENTRY_H
#define KXBOOLEAN3OPTIONENTRY_H

#include "KXOptionEntry.h"

// A three-state check box; states as KXBoolean3Option keeps them: 0 false,
// 1 true, 2 unset.
class KXBoolean3OptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return BOOLEAN3; }

    virtual int initialState() const = 0;
    virtual void onStateChanged(int state);
    virtual void onAccept(int state) = 0;
};

#endif // KXBOOLEAN3OPTIONENTRY_H
