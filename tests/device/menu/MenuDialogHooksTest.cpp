/*
 * Drives the text input and the question through their blocking calls and checks what each caller
 * gets back. As those calls return only when their dialog ends, a zero-delay timer queued just
 * before each one fires inside the dialog's event loop, notes the live globals and presses the
 * keys.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "DialogResources.h"
#include "EInputMethod.h"
#include "InputMenu.h"
#include "MenuDialogHooks.h"
#include "MenuTestSupport.h"

// The program's own dialogs behind the hooks: the input bar and the
// format's question.
TEST(MenuDialogHooksTest, TheInputBarAndTheQuestionAnswerTheirCallers) {
    recordsTestApplication();
    ensureDialogResources();
    struct Case {
        const char *typed;
        int key;
        bool accepted;
        const char *text;
    } cases[] = {{"12", 11, true, "12"}, {"", 11, true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        InputMenu *seen = nullptr;
        int kindSeen = -1;
        QTimer::singleShot(0, [&] {
            seen = InputMenuPtr;
            kindSeen = InputMode;
            if (seen != nullptr) {
                seen->line()->setText(QString::fromUtf8(c.typed));
                menuTestPress(seen, c.key);
            }
        });
        // Starting from "old" proves that accepted empty input replaces the caller's text instead
        // of leaving it as it was.
        QString text = QStringLiteral("old");
        EXPECT_EQ(runMenuTextInput(1, QString(), text), c.accepted);
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_NE(seen, nullptr);
        EXPECT_EQ(kindSeen, 1);
        // The bar is gone with its input method.
        EXPECT_EQ(InputMenuPtr, nullptr);
        EXPECT_EQ(EInputMethod::pim, nullptr);
    }
    // Key 3 must give 1 and key 11 must give 0. Key 5 goes first and must leave the question open,
    // so that the second press still has a dialog to answer.
    for (int key : {3, 11}) {
        QDialog *question = nullptr;
        QTimer::singleShot(0, [&question, key] {
            question = MenuQuestionPtr;
            if (QWidget *modal = QApplication::activeModalWidget()) {
                menuTestPress(modal, 5); // ignored
                menuTestPress(modal, key);
            }
        });
        EXPECT_EQ(runMenuQuestion(nullptr, 44), key == 3 ? 1 : 0);
        EXPECT_NE(question, nullptr);
        EXPECT_EQ(MenuQuestionPtr, nullptr);
    }
}
