#ifndef FORCEQUITACTION_H
#define FORCEQUITACTION_H

#include "KXApplication.h"

// Quits, which this device never does.
class ForceQuitAction : public KXApplication::Action {
public:
    void run() override;
};

#endif // FORCEQUITACTION_H
