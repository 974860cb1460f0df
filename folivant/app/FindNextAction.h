#ifndef FINDNEXTACTION_H
#define FINDNEXTACTION_H

#include "SearchAction.h"

// The next hit of the search.
class FindNextAction : public SearchAction {
public:
    bool isEnabled() const override;
    void run() override;
};

#endif // FINDNEXTACTION_H
