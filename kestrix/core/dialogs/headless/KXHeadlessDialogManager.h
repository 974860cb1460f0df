#ifndef KXHEADLESSDIALOGMANAGER_H
#define KXHEADLESSDIALOGMANAGER_H

#include <string>

#include "KXDialogManager.h"

// The dialog manager of a program without engine dialogs (this device, whose
// own screens and message dialogs serve the user). Nothing is shown; every
// request is logged under the logger class "dialog". Dialogs, questions and
// selections answer as if the user cancelled; wait messages run their task
// at once; the clipboard is not supported.
class KXHeadlessDialogManager : public KXDialogManager {
public:
    static const std::string LoggerClass; // "dialog"
    static void log(const std::string &message);

    // The button a cancelled question answers: "cancel" when it is offered,
    // else "no", else the last button.
    static int cancelIndex(const std::string &button0, const std::string &button1,
                           const std::string &button2);

    KXHeadlessDialogManager() = default;

    KXSharedPtr<KXDialog> createDialog(const std::string &key) const override;
    KXSharedPtr<KXOptionsDialog> createOptionsDialog(const std::string &key,
                                                     const KXSharedPtr<KXRunnable> &applyAction,
                                                     bool showApplyButton) const override;
    bool selectionDialog(const std::string &key, KXTreeHandler &handler) const override;
    void informationBox(const std::string &title, const std::string &message) const override;
    void errorBox(const std::string &key, const std::string &message) const override;
    int questionBox(const std::string &key, const std::string &message, const std::string &button0,
                    const std::string &button1, const std::string &button2) const override;
    KXSharedPtr<KXProgressDialog> createProgressDialog(const std::string &key) const override;
    bool isClipboardSupported(ClipboardType type) const override;
    void setClipboardText(const std::string &text, ClipboardType type) const override;
    void setClipboardImage(const KXImageData &image, ClipboardType type) const override;
};

#endif // KXHEADLESSDIALOGMANAGER_H
