#ifndef LIBRARYADDBOOKACTION_H
#define LIBRARYADDBOOKACTION_H

#include "ModeDependentAction.h"

// The library's add-book command as the reading application offers it,
// visible in the modes of the reading application's own mode.
class LibraryAddBookAction : public ModeDependentAction {
public:
    explicit LibraryAddBookAction(int visibleInModes)
        : ModeDependentAction(visibleInModes), myModes(visibleInModes) {}
    void run() override;

private:
    const int myModes;
};

#endif // LIBRARYADDBOOKACTION_H
