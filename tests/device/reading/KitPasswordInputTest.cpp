#include "KitPasswordInput.h"

#include "EInputMethod.h"
#include "Host.h"
#include "InputMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// Runs the prompt while `answer` acts on the masked input once it shows.
std::string kitPasswordInputAsk(const std::function<void(InputMenu &)> &answer) {
    QTimer::singleShot(0, [answer] {
        auto *menu = qobject_cast<InputMenu *>(QApplication::activeModalWidget());
        if (menu == nullptr) {
            ADD_FAILURE() << "no text input runs modally";
            return;
        }
        answer(*menu);
    });
    return askKitPassword();
}

void kitPasswordInputFinish(InputMenu &menu) {
    QKeyEvent done(QEvent::KeyPress, 11, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &done);
}

} // namespace

TEST(KitPasswordInputTest, TheMaskedInputAnswersInUtf8AndKeepsNoCopy) {
    QRect shown;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    const std::string typed = kitPasswordInputAsk([&](InputMenu &menu) {
        shown = menu.geometry();
        echo = menu.line()->echoMode();
        menu.line()->setText(QStringLiteral("pässwörd 密码"));
        kitPasswordInputFinish(menu);
    });
    EXPECT_EQ(shown, QRect(150, 749, 450, 37));
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(typed, "p\xC3\xA4ssw\xC3\xB6rd \xE5\xAF\x86\xE7\xA0\x81");
    EXPECT_TRUE(InputMenuText.isEmpty());
}

TEST(KitPasswordInputTest, ACancelledOrEmptyInputAnswersEmpty) {
    EXPECT_EQ(kitPasswordInputAsk([](InputMenu &menu) {
                  menu.line()->setText(QStringLiteral("secret"));
                  menu.reject();
              }),
              "");
    EXPECT_EQ(kitPasswordInputAsk([](InputMenu &menu) { kitPasswordInputFinish(menu); }), "");
    EXPECT_TRUE(InputMenuText.isEmpty());
}

TEST(KitPasswordInputTest, InstallingMakesItTheHostsPrompt) {
    std::string (*before)() = KitPasswordPrompt;
    installKitPasswordInput();
    EXPECT_EQ(KitPasswordPrompt, &askKitPassword);
    KitPasswordPrompt = before;
}

TEST(KitPasswordInputTest, TheInstalledPromptTakesTheKeysAsDigits) {
    // Keys 6 and 5 are "jkl" and "abc" on the letters, 4 and 1 on the digits.
    std::string (*before)() = KitPasswordPrompt;
    installKitPasswordInput();
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<InputMenu *>(QApplication::activeModalWidget());
        if (menu == nullptr || EInputMethod::pim == nullptr) {
            ADD_FAILURE() << "no text input runs modally";
            return;
        }
        menu->activateWindow();
        QElapsedTimer clock;
        clock.start();
        while (QGuiApplication::focusObject() != menu->line() && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        for (int key : {6, 5}) {
            EInputMethod::pim->filter(0, key, 0, true, false);
            EInputMethod::pim->filter(0, key, 0, false, false);
        }
        kitPasswordInputFinish(*menu);
    });
    EXPECT_EQ(KitPasswordPrompt(), "41");
    KitPasswordPrompt = before;
}
