#include "KXDialogManager.h"

#include "KXHeadlessDialogManager.h"
#include "KXProgressDialog.h"
#include "KXResource.h"
#include "KXRunnable.h"

const std::string KXDialogManager::OkButton = "ok";
const std::string KXDialogManager::CancelButton = "cancel";
const std::string KXDialogManager::YesButton = "yes";
const std::string KXDialogManager::NoButton = "no";
const std::string KXDialogManager::ApplyButton = "apply";
const std::string KXDialogManager::ColorKey = "color";
const std::string KXDialogManager::TitleKey = "title";

KXDialogManager *KXDialogManager::ourInstalledManager = nullptr;

KXDialogManager &KXDialogManager::Instance() {
    if (ourInstalledManager != nullptr) {
        return *ourInstalledManager;
    }
    static KXHeadlessDialogManager headless;
    return headless;
}

bool KXDialogManager::isInitialised() {
    return ourInstalledManager != nullptr;
}

void KXDialogManager::deleteInstance() {
    if (ourInstalledManager != nullptr) {
        KXDialogManager *dying = ourInstalledManager;
        ourInstalledManager = nullptr;
        delete dying;
    }
}

void KXDialogManager::installInstance(KXDialogManager *manager) {
    if (manager == ourInstalledManager) {
        return;
    }
    deleteInstance();
    ourInstalledManager = manager;
}

KXDialogManager::~KXDialogManager() = default;

const KXResource &KXDialogManager::dialogResource() {
    return KXResource::resource("dialog");
}

std::string KXDialogManager::dialogTitle(const std::string &key) {
    return dialogResource()[key][TitleKey].value();
}

std::string KXDialogManager::dialogMessage(const std::string &key) {
    return dialogResource()[key]["message"].value();
}

std::string KXDialogManager::waitMessageText(const std::string &key) {
    return dialogResource()["waitMessage"][key].value();
}

std::string KXDialogManager::buttonName(const std::string &key) {
    return dialogResource()["button"][key].value();
}

KXSharedPtr<KXOpenFileDialog>
KXDialogManager::createOpenFileDialog(const std::string &, const KXOpenFileDialog::Filter &) const {
    return KXSharedPtr<KXOpenFileDialog>();
}

void KXDialogManager::informationBoxByKey(const std::string &key) const {
    informationBoxWithMessage(key, dialogMessage(key));
}

void KXDialogManager::informationBoxWithMessage(const std::string &key,
                                                const std::string &message) const {
    informationBox(dialogTitle(key), message);
}

void KXDialogManager::errorBoxByKey(const std::string &key) const {
    errorBox(key, dialogMessage(key));
}

int KXDialogManager::questionBoxByKey(const std::string &key, const std::string &button0,
                                      const std::string &button1,
                                      const std::string &button2) const {
    return questionBox(key, dialogMessage(key), button0, button1, button2);
}

void KXDialogManager::wait(const std::string &key, KXRunnable &runnable) const {
    KXSharedPtr<KXProgressDialog> dialog = createProgressDialog(key);
    if (!dialog.isNull()) {
        dialog->run(runnable);
    } else {
        runnable.run();
    }
}
