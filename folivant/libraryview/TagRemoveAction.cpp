/*
 * Words the question by what the tag holds, then removes it from the library and refreshes the
 * window. Nothing is changed until the question is answered, and without a tag or a dialog manager
 * nothing happens at all.
 */
#include "TagRemoveAction.h"

#include "BookLibrary.h"
#include "KXDialogManager.h"
#include "LibraryViewHooks.h"

void TagRemoveAction::run() {
    if (myTag.isNull() || !KXDialogManager::isInitialised()) {
        return;
    }
    BookLibrary &library = BookLibrary::instance();
    const bool books = library.hasBooks(myTag);
    const bool subTags = library.hasSubtags(myTag);
    const KXDialogManager &dialogs = KXDialogManager::Instance();
    bool includeSubTags = false;
    if (books && subTags) {
        // Answers are button positions: 0 removes this tag only, 1 takes the sub-tags along, and
        // anything else cancels.
        const int answer = dialogs.questionBoxByKey("removeTagBox", "thisOnly", "withSubtags",
                                                    KXDialogManager::CancelButton);
        if (answer != 0 && answer != 1) {
            return;
        }
        includeSubTags = answer == 1;
    } else if (subTags) {
        // With no books of its own, the tag exists only through its sub-tags, so removing it alone
        // is not offered.
        if (dialogs.questionBoxByKey("removeTagBox", "withSubtags", KXDialogManager::CancelButton,
                                     "") != 0) {
            return;
        }
        includeSubTags = true;
    } else if (dialogs.questionBoxByKey("removeTagBox", KXDialogManager::YesButton,
                                        KXDialogManager::NoButton, "") != 0) {
        return;
    }
    // In the plain yes/no case includeSubTags is still false, as there are no sub-tags to take.
    library.removeTag(myTag, includeSubTags);
    LibraryViewHooks::refresh();
}
