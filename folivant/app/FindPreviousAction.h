#ifndef FINDPREVIOUSACTION_H
#define FINDPREVIOUSACTION_H

#include "SearchAction.h"

// The hit before the page.
class FindPreviousAction : public SearchAction {
public:
    bool isEnabled() const override;
    void run() override;
};

#endif // FINDPREVIOUSACTION_H
