#ifndef FILTERLIBRARYACTION_H
#define FILTERLIBRARYACTION_H

#include "ModeDependentAction.h"

// The library filter; nothing to filter on this device.
class FilterLibraryAction : public ModeDependentAction {
public:
    FilterLibraryAction() : ModeDependentAction(16) {}
    void run() override {}
};

#endif // FILTERLIBRARYACTION_H
