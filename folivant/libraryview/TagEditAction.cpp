/*
 * Asks for a tag's new name and carries out the renaming. The dialog step is a static method with
 * the dialog key as a parameter, so that cloning can share it. The dialog's entries write straight
 * into the caller's variables, but only once the dialog has been confirmed.
 */
#include "TagEditAction.h"

#include "BookLibrary.h"
#include "KXBooleanOptionEntry.h"
#include "KXDialog.h"
#include "KXDialogManager.h"
#include "KXStringOptionEntry.h"
#include "LibraryViewHooks.h"

namespace {

// Keeps a copy of the initial text but a reference to the result, because askForName passes the
// same string for both. The referenced string must outlive the entry's last use.
class TagEditActionNameEntry : public KXStringOptionEntry {
public:
    TagEditActionNameEntry(const std::string &initial, std::string &result)
        : myInitial(initial), myResult(result) {}
    std::string initialValue() const override { return myInitial; }
    void onAccept(const std::string &value) override { myResult = value; }

private:
    const std::string myInitial;
    std::string &myResult;
};

// One referenced bool serves as both the initial state and the result.
class TagEditActionSubTagsEntry : public KXBooleanOptionEntry {
public:
    explicit TagEditActionSubTagsEntry(bool &result) : myResult(result) {}
    bool initialState() const override { return myResult; }
    void onAccept(bool state) override { myResult = state; }

private:
    bool &myResult;
};

} // namespace

bool TagEditAction::askForName(const std::string &dialogKey, const KXSharedPtr<TagRecord> &tag,
                               std::string &name, bool &includeSubTags) {
    if (tag.isNull() || !KXDialogManager::isInitialised()) {
        return false;
    }
    name = tag->fullName();
    includeSubTags = false;
    KXSharedPtr<KXDialog> dialog = KXDialogManager::Instance().createDialog(dialogKey);
    if (dialog.isNull()) {
        return false;
    }
    dialog->addOption("name", new TagEditActionNameEntry(name, name));
    // Without sub-tags the check box is left out, and includeSubTags stays false as set above.
    if (BookLibrary::instance().hasSubtags(tag)) {
        dialog->addOption("includeSubTags", new TagEditActionSubTagsEntry(includeSubTags));
    }
    dialog->addButton(KXDialogManager::OkButton, true);
    dialog->addButton(KXDialogManager::CancelButton, false);
    if (!dialog->run()) {
        return false;
    }
    // Runs the entries' onAccept, so name and includeSubTags keep their initial values until here.
    dialog->acceptValues();
    // Trailing slashes are dropped before the comparison: "a/b//" becomes "a/b", and "/" becomes
    // empty and is refused.
    while (!name.empty() && name.back() == '/') {
        name.pop_back();
    }
    // An unchanged name answers false even if the sub-tags box was ticked. The caller's name may
    // have been changed by then, so it counts only when the answer is true.
    return !name.empty() && name != tag->fullName();
}

void TagEditAction::run() {
    std::string name;
    bool includeSubTags = false;
    if (!askForName("editTagDialog", myTag, name, includeSubTags)) {
        return;
    }
    BookLibrary::instance().renameTag(myTag, TagRecord::getTagByFullName(name), includeSubTags);
    LibraryViewHooks::refresh();
}
