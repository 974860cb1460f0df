#ifndef MENUDIALOGHOOKS_H
#define MENUDIALOGHOOKS_H

#include <QString>

#include <functional>

class InputMenu;
class QDialog;
class QWidget;

// The dialog currently asking for text, or null (the frame closes it when a
// card comes or goes).
extern InputMenu *InputMenuPtr;
// The question dialog being shown (the format's confirmation), or null: the
// frame closes it, as not confirmed, when it returns to the home screen.
extern QDialog *MenuQuestionPtr;

// How the menus and the settings ask the reader for a line of text or an
// answer. The program uses the input bar and the message dialogs; tests
// install scripted answers.
struct MenuDialogHooks {
    // Runs the input bar with the input kind and the preset text; true and
    // the typed line when confirmed.
    std::function<bool(int inputKind, const QString &preset, QString &text)> textInput;
    // Runs a question dialog of the kind modally over the parent; answers
    // FormatConfirmed for kind 44, 0 for the others.
    std::function<int(QWidget *parent, int kind)> question;
    // Shows a status message of the kind with the text until it closes itself.
    std::function<void(int kind, const QString &text)> message;
};

// The hooks in use; an empty member falls back to the program's dialogs.
MenuDialogHooks &menuDialogHooks();

// The program's dialogs behind the hooks.
bool runMenuTextInput(int inputKind, const QString &preset, QString &text);
int runMenuQuestion(QWidget *parent, int kind);
void runMenuMessage(int kind, const QString &text);

#endif // MENUDIALOGHOOKS_H
