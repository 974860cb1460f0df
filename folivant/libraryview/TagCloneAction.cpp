/*
 * Gets the new name from the edit action's dialog and, unless that answers false, clones the tag
 * in the library before refreshing the window.
 */
#include "TagCloneAction.h"

#include "BookLibrary.h"
#include "LibraryViewHooks.h"
#include "TagEditAction.h"

void TagCloneAction::run() {
    std::string name;
    bool includeSubTags = false;
    if (!TagEditAction::askForName("cloneTagDialog", myTag, name, includeSubTags)) {
        return;
    }
    BookLibrary::instance().cloneTag(myTag, TagRecord::getTagByFullName(name), includeSubTags);
    LibraryViewHooks::refresh();
}
