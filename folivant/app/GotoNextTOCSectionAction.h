#ifndef GOTONEXTTOCSECTIONACTION_H
#define GOTONEXTTOCSECTIONACTION_H

#include "KXApplication.h"

// The reading window's contents list: the number key being handled picks
// its row (keys 2 to 11 are rows 0 to 9).
class GotoNextTOCSectionAction : public KXApplication::Action {
public:
    void run() override;
};

#endif // GOTONEXTTOCSECTIONACTION_H
