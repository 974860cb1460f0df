/*
 * Lets a command id have an action that changes no state.
 */
#ifndef CANCELACTION_H
#define CANCELACTION_H

#include "KXApplication.h"

// Does nothing.
class CancelAction : public KXApplication::Action {
public:
    void run() override {}
};

#endif // CANCELACTION_H
