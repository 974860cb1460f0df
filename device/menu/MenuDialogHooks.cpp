/*
 * Runs the modal text bar, question and message dialogs, or hands the call to an installed hook
 * instead. While the text bar or a question is open, a global points to it, which lets the frame
 * close it from outside.
 */
#include "MenuDialogHooks.h"

#include "DialogSettings.h"
#include "EInputMethod.h"
#include "InputMenu.h"
#include "MainTimer.h"
#include "MessageDialog.h"
#include "MessageEventDialog.h"

InputMenu *InputMenuPtr = nullptr;
QDialog *MenuQuestionPtr = nullptr;

MenuDialogHooks &menuDialogHooks() {
    static MenuDialogHooks hooks;
    return hooks;
}

bool runMenuTextInput(int inputKind, const QString &preset, QString &text) {
    if (menuDialogHooks().textInput) {
        return menuDialogHooks().textInput(inputKind, preset, text);
    }
    // Cleared first, so that a cancelled bar does not hand back an earlier line.
    InputMenuText = QString();
    auto *dialog = new InputMenu(nullptr);
    InputMenuPtr = dialog;
    InputMode = inputKind;
    dialog->setGeometry(150, 749, 450, 37);
    if (!preset.isNull()) {
        dialog->setText(preset);
    }
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
    const bool accepted = dialog->exec() != 0;
    text = InputMenuText;
    // The frame deletes the dialog itself when a card change closed it.
    if (InputMenuPtr == dialog) {
        delete dialog;
        InputMenuPtr = nullptr;
    }
    return accepted;
}

int runMenuQuestion(QWidget *parent, int kind) {
    if (menuDialogHooks().question) {
        return menuDialogHooks().question(parent, kind);
    }
    FormatConfirmed = 0;
    MessageEventDialog dialog(parent, kind);
    // The dialog lives on the stack, so this pointer must not outlast exec().
    MenuQuestionPtr = &dialog;
    // exec() shows it modally; shown before, it would not be modal.
    dialog.exec();
    MenuQuestionPtr = nullptr;
    return kind == 44 ? FormatConfirmed : 0;
}

void runMenuMessage(int kind, const QString &text) {
    if (menuDialogHooks().message) {
        menuDialogHooks().message(kind, text);
        return;
    }
    MessageDialog dialog(nullptr, kind);
    if (!text.isNull()) {
        dialog.setMessageText(text);
    }
    dialog.exec();
}
