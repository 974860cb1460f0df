#include "KXHeadlessOptionsDialog.h"

#include "KXDialogManager.h"
#include "KXHeadlessDialogContent.h"
#include "KXHeadlessDialogManager.h"
#include "KXResource.h"

KXDialogContent &KXHeadlessOptionsDialog::createTab(const std::string &key) {
    return addTab(new KXHeadlessDialogContent(KXDialogManager::dialogResource()[myKey][key]));
}

bool KXHeadlessOptionsDialog::run() {
    KXHeadlessDialogManager::log("options dialog \"" + myKey + "\" not shown: cancelled");
    return false;
}
