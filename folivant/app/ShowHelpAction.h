#ifndef SHOWHELPACTION_H
#define SHOWHELPACTION_H

#include "KXApplication.h"

// Opens the help book of the interface language, else the English one.
class ShowHelpAction : public KXApplication::Action {
public:
    void run() override;
};

#endif // SHOWHELPACTION_H
