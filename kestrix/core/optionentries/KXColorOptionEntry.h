#ifndef KXCOLOROPTIONENTRY_H
#define KXCOLOROPTIONENTRY_H

#include "KXColor.h"
#include "KXOptionEntry.h"

// A colour chooser.
class KXColorOptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return COLOR; }

    virtual KXColor initialColor() const = 0;
    // The colour the control shows after a reset.
    virtual KXColor color() const = 0;
    virtual void onAccept(KXColor color) = 0;
    // On a reset of the view, with the colour the control showed until then.
    virtual void onReset(KXColor color);
};

#endif // KXCOLOROPTIONENTRY_H
