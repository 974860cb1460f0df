#ifndef SEARCHPATTERNACTION_H
#define SEARCHPATTERNACTION_H

#include "KXBooleanOption.h"
#include "KXStringOption.h"
#include "SearchAction.h"

// Searches the whole text for what the reader typed, ignoring case.
class SearchPatternAction : public SearchAction {
public:
    SearchPatternAction();
    void run() override;

    KXBooleanOption searchBackwardOption;
    KXBooleanOption searchIgnoreCaseOption;
    KXBooleanOption searchInWholeTextOption;
    KXBooleanOption searchThisSectionOnlyOption;
    KXStringOption searchPatternOption;
};

#endif // SEARCHPATTERNACTION_H
