/*
 * Holds the one shared hook table, built at the first call, and falls back to a modal
 * MessageDialog without showMessage.
 */
#include "FileScreenHooks.h"

#include "MessageDialog.h"

void FileScreenHooks::message(int kind, const QString &text) const {
    if (showMessage) {
        showMessage(kind, text);
        return;
    }
    MessageDialog dialog(nullptr, kind);
    if (!text.isEmpty()) {
        dialog.setMessageText(text);
    }
    dialog.exec();
}

FileScreenHooks &fileScreenHooks() {
    static FileScreenHooks hooks;
    return hooks;
}
