#include "KXHeadlessDialog.h"

#include "KXDialogManager.h"
#include "KXHeadlessDialogContent.h"
#include "KXHeadlessDialogManager.h"
#include "KXResource.h"

KXHeadlessDialog::KXHeadlessDialog(const std::string &key) : myKey(key) {
    setContent(new KXHeadlessDialogContent(KXDialogManager::dialogResource()[key]));
}

void KXHeadlessDialog::addButton(const std::string &, bool) {}

bool KXHeadlessDialog::run() {
    KXHeadlessDialogManager::log("dialog \"" + myKey + "\" not shown: cancelled");
    return false;
}
