#ifndef KXBOOLEANOPTIONENTRY_H
#define KXBOOLEANOPTIONENTRY_H

#include "KXOptionEntry.h"

// A check box.
class KXBooleanOptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return BOOLEAN; }

    virtual bool initialState() const = 0;
    // While the dialog is open, on every change of the box.
    virtual void onStateChanged(bool state);
    virtual void onAccept(bool state) = 0;
};

#endif // KXBOOLEANOPTIONENTRY_H
