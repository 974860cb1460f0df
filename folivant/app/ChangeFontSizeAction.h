#ifndef CHANGEFONTSIZEACTION_H
#define CHANGEFONTSIZEACTION_H

#include "KXApplication.h"

// Applies the font size the device chose (FileZoomIndex) to the base
// style; the direction only decides whether the action is on.
class ChangeFontSizeAction : public KXApplication::Action {
public:
    explicit ChangeFontSizeAction(int delta) : myDelta(delta) {}
    bool isVisible() const override { return true; }
    bool isEnabled() const override;
    void run() override;

private:
    const int myDelta;
};

#endif // CHANGEFONTSIZEACTION_H
