#include "KXHeadlessDialogManager.h"

#include "KXDialog.h"
#include "KXHeadlessDialog.h"
#include "KXHeadlessOptionsDialog.h"
#include "KXLogger.h"
#include "KXOptionsDialog.h"
#include "KXProgressDialog.h"

const std::string KXHeadlessDialogManager::LoggerClass = "dialog";

void KXHeadlessDialogManager::log(const std::string &message) {
    KXLogger::Instance().println(LoggerClass, message);
}

int KXHeadlessDialogManager::cancelIndex(const std::string &button0, const std::string &button1,
                                         const std::string &button2) {
    const std::string *buttons[] = {&button0, &button1, &button2};
    const int count = button2.empty() ? 2 : 3;
    for (const std::string *wanted : {&CancelButton, &NoButton}) {
        for (int index = 0; index < count; ++index) {
            if (*buttons[index] == *wanted) {
                return index;
            }
        }
    }
    return count - 1;
}

KXSharedPtr<KXDialog> KXHeadlessDialogManager::createDialog(const std::string &key) const {
    return KXSharedPtr<KXDialog>(new KXHeadlessDialog(key));
}

KXSharedPtr<KXOptionsDialog>
KXHeadlessDialogManager::createOptionsDialog(const std::string &key,
                                             const KXSharedPtr<KXRunnable> &, bool) const {
    return KXSharedPtr<KXOptionsDialog>(new KXHeadlessOptionsDialog(key));
}

bool KXHeadlessDialogManager::selectionDialog(const std::string &key, KXTreeHandler &) const {
    log("selection dialog \"" + key + "\" not shown: cancelled");
    return false;
}

void KXHeadlessDialogManager::informationBox(const std::string &title,
                                             const std::string &message) const {
    log("information \"" + title + "\": " + message);
}

void KXHeadlessDialogManager::errorBox(const std::string &key, const std::string &message) const {
    log("error \"" + key + "\": " + message);
}

int KXHeadlessDialogManager::questionBox(const std::string &key, const std::string &message,
                                         const std::string &button0, const std::string &button1,
                                         const std::string &button2) const {
    const int answer = cancelIndex(button0, button1, button2);
    log("question \"" + key + "\" not shown: " + message + " -> button " + std::to_string(answer) +
        " (cancelled)");
    return answer;
}

KXSharedPtr<KXProgressDialog>
KXHeadlessDialogManager::createProgressDialog(const std::string &key) const {
    log("wait \"" + key + "\": no wait message, the task runs at once");
    return KXSharedPtr<KXProgressDialog>();
}

bool KXHeadlessDialogManager::isClipboardSupported(ClipboardType) const {
    return false;
}

void KXHeadlessDialogManager::setClipboardText(const std::string &, ClipboardType type) const {
    log("clipboard " + std::to_string(type) + " not supported: text dropped");
}

void KXHeadlessDialogManager::setClipboardImage(const KXImageData &, ClipboardType type) const {
    log("clipboard " + std::to_string(type) + " not supported: image dropped");
}
