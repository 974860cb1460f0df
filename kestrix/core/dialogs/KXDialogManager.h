#ifndef KXDIALOGMANAGER_H
#define KXDIALOGMANAGER_H

#include <string>

#include "KXOpenFileDialog.h"
#include "KXSharedPtr.h"

class KXDialog;
class KXImageData;
class KXOptionsDialog;
class KXProgressDialog;
class KXResource;
class KXRunnable;
class KXTreeHandler;

// Where engine code asks for dialogs: message and question boxes, simple and
// tabbed option dialogs, selection and open-file dialogs, wait messages and
// the clipboard. A toolkit layer may install a manager of its own; until it
// does (and this device never does), Instance() answers with the headless
// manager, which shows nothing, logs what was asked, runs waited tasks at
// once and answers every question as cancelled. So engine code may always
// call through Instance().
class KXDialogManager {
public:
    using ClipboardType = int;
    // An explicit copy command.
    static constexpr ClipboardType MainClipboard = 0;
    // The buffer that follows the current text selection.
    static constexpr ClipboardType SelectionClipboard = 1;

    // Resource keys of the buttons and dialog texts.
    static const std::string OkButton;     // "ok"
    static const std::string CancelButton; // "cancel"
    static const std::string YesButton;    // "yes"
    static const std::string NoButton;     // "no"
    static const std::string ApplyButton;  // "apply"
    static const std::string ColorKey;     // "color"
    static const std::string TitleKey;     // "title"

    // The installed manager, else the headless one; never empty.
    static KXDialogManager &Instance();
    // Whether a toolkit manager is installed (the headless one does not
    // count).
    static bool isInitialised();
    // Deletes the installed manager, if any; the headless one answers again.
    static void deleteInstance();

    // The texts of the resource node "dialog"; "????????" where missing.
    static const KXResource &dialogResource();
    static std::string dialogTitle(const std::string &key);
    static std::string dialogMessage(const std::string &key);
    static std::string waitMessageText(const std::string &key);
    static std::string buttonName(const std::string &key);

    KXDialogManager(const KXDialogManager &) = delete;
    KXDialogManager &operator=(const KXDialogManager &) = delete;
    virtual ~KXDialogManager();

    virtual KXSharedPtr<KXDialog> createDialog(const std::string &key) const = 0;
    // The dialog runs applyAction when its values are applied.
    virtual KXSharedPtr<KXOptionsDialog>
    createOptionsDialog(const std::string &key, const KXSharedPtr<KXRunnable> &applyAction,
                        bool showApplyButton) const = 0;
    // Empty here: the caller then falls back to selectionDialog.
    virtual KXSharedPtr<KXOpenFileDialog>
    createOpenFileDialog(const std::string &key, const KXOpenFileDialog::Filter &filter) const;
    // True when a node was accepted.
    virtual bool selectionDialog(const std::string &key, KXTreeHandler &handler) const = 0;
    virtual void informationBox(const std::string &title, const std::string &message) const = 0;
    // The box finds its title by the key.
    virtual void errorBox(const std::string &key, const std::string &message) const = 0;
    // The index (0, 1 or 2) of the button chosen; an empty third key makes a
    // box with two buttons.
    virtual int questionBox(const std::string &key, const std::string &message,
                            const std::string &button0, const std::string &button1,
                            const std::string &button2) const = 0;
    // Empty when there is no wait dialog: the task then runs without one.
    virtual KXSharedPtr<KXProgressDialog> createProgressDialog(const std::string &key) const = 0;
    virtual bool isClipboardSupported(ClipboardType type) const = 0;
    virtual void setClipboardText(const std::string &text, ClipboardType type) const = 0;
    virtual void setClipboardImage(const KXImageData &image, ClipboardType type) const = 0;

    void informationBoxByKey(const std::string &key) const;
    void informationBoxWithMessage(const std::string &key, const std::string &message) const;
    void errorBoxByKey(const std::string &key) const;
    int questionBoxByKey(const std::string &key, const std::string &button0,
                         const std::string &button1, const std::string &button2) const;
    // Runs the task on the calling thread, under the wait message of the key
    // when the manager has a wait dialog.
    void wait(const std::string &key, KXRunnable &runnable) const;

protected:
    KXDialogManager() = default;
    // A toolkit layer installs its manager once at start-up; the manager is
    // owned from then on and an earlier one is deleted.
    static void installInstance(KXDialogManager *manager);

private:
    static KXDialogManager *ourInstalledManager;
};

#endif // KXDIALOGMANAGER_H
