#ifndef LIBRARYADDBOOKACTION_H
#define LIBRARYADDBOOKACTION_H

#include "ModeDependentAction.h"

// The library's add-book command as the reading application offers it: it
// hands over to the library views' own command through the hooks.
class LibraryAddBookAction : public ModeDependentAction {
public:
    explicit LibraryAddBookAction(int visibleInModes) : ModeDependentAction(visibleInModes) {}
    void run() override;
};

#endif // LIBRARYADDBOOKACTION_H
