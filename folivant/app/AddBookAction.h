#ifndef ADDBOOKACTION_H
#define ADDBOOKACTION_H

#include "ModeDependentAction.h"

// The library's add-book command, run by the library views.
class AddBookAction : public ModeDependentAction {
public:
    explicit AddBookAction(int visibleInModes) : ModeDependentAction(visibleInModes) {}
    void run() override;
};

#endif // ADDBOOKACTION_H
