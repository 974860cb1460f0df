/*
 * Uses InputMenu the way a screen does: build it, run it modally, then read the result code and
 * InputMenuText. Since exec() blocks, the keys are queued on timers beforehand and pressed from
 * inside the dialog's own event loop. Two further tests show the menu without exec() to check the
 * initial text and a hide followed by a show. Each test deletes its menu before TearDown, which
 * expects pim to be gone and the asking screen's status to be back on top.
 */
#include "InputMenu.h"

#include "DialogsTestSupport.h"
#include "EImFrame.h"
#include "EInputMethod.h"
#include "MainTimer.h"
#include "MultiTapTable.h"
#include "ScreenStatus.h"

#include <QLineEdit>
#include <QTimer>

namespace {

class InputMenuTest : public DialogsKeyFixture {
protected:
    void SetUp() override {
        DialogsKeyFixture::SetUp();
        clearScreenStatus();
        pushScreenStatus(15); // a settings screen asks
    }
    void TearDown() override {
        EXPECT_EQ(EInputMethod::pim, nullptr);
        EXPECT_EQ(SystemCurStatusFlag, 15) << "the asking screen is in front again";
        clearScreenStatus();
        DialogsKeyFixture::TearDown();
    }

    // The calling protocol of every screen that asks for text; the keys are
    // pressed while the dialog runs modally.
    QString ask(int mode, const QString &initial, const std::vector<int> &keys, int *result) {
        // Emptied first, so that an answer left by an earlier row cannot pass for this one.
        InputMenuText = QString();
        auto *menu = new InputMenu(nullptr, Qt::WindowFlags());
        EXPECT_EQ(SystemCurStatusFlag, TextInputStatus);
        EXPECT_EQ(InputMode, LowerLatinMode) << "a new input method starts in lower-case Latin";
        if (mode >= 0) {
            InputMode = mode;
        }
        menu->setGeometry(150, 749, 450, 37);
        if (!initial.isEmpty()) {
            menu->setText(initial);
        }
        UiNeedDelayFresh = 1;
        SlotpressBusy = 0;
        // A dialog that is never answered fails instead of hanging.
        QTimer::singleShot(5000, menu, [menu] {
            ADD_FAILURE() << "the dialog was not answered";
            menu->done(-1);
        });
        // The reader's keys come while the dialog runs modally, a moment
        // after it shows.
        QTimer::singleShot(50, menu, [this, menu, keys] {
            waitForFocus(*menu);
            // The first key comes after the initial text is unselected.
            ASSERT_TRUE(waitFor([menu] { return !menu->line()->hasSelectedText(); }, 1000));
            for (int key : keys) {
                press(key);
            }
        });
        *result = menu->exec();
        const QString text = InputMenuText;
        delete menu;
        return text;
    }
};

} // namespace

// Key 3 deletes while there is text and cancels once there is none. From "12", keys 3, 6, 11
// delete the 2, add 4 and accept "14"; keys 3, 3, 3 delete both digits and then cancel, which
// returns an empty text.
TEST_F(InputMenuTest, TheCallingProtocolReturnsTheCommittedText) {
    struct Case {
        int mode;
        const char *initial;
        std::vector<int> keys;
        int result;
        const char *text;
    } cases[] = {
        {DigitsMode, "", {5, 4, 12, 11}, 1, "123"},
        {-1, "", {5, 5, 4, 11}, 1, "b"},      // "d" still pending: not part of it
        {-1, "", {11}, 1, ""},                // an empty line
        {-1, "", {3}, 0, ""},                 // cancelled
        {-1, "", {5, 3, 3}, 0, ""},           // typed, deleted, cancelled
        {DigitsMode, "12", {3, 3, 3}, 0, ""}, // deleted down to nothing, then cancelled
        {DigitsMode, "12", {3, 6, 11}, 1, "14"},
        {-1, "ab", {14, 17, 11}, 1, "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "initial " << c.initial << " first key " << c.keys[0]);
        int result = -1;
        EXPECT_EQ(ask(c.mode, QString::fromLatin1(c.initial), c.keys, &result),
                  QLatin1String(c.text));
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(InputMenuTest, AnInitialTextStandsUnselectedAndTheFirstKeyAppends) {
    auto *menu = new InputMenu(nullptr);
    InputMode = DigitsMode;
    menu->setGeometry(150, 749, 450, 37);
    menu->setText(QStringLiteral("42"));
    menu->show();
    waitForFocus(*menu);
    // Typing over a selection replaces it, so a key pressed too early would leave "1" instead of
    // "421".
    EXPECT_TRUE(waitFor([&] { return !menu->line()->hasSelectedText(); }, 1000));
    press(5);
    EXPECT_EQ(menu->text(), QStringLiteral("421"));
    delete menu;
}

// Hiding uninstalls the input method but keeps the object, so pim can still be asked afterwards.
// The final key proves that the second show really routes keys to it again, not just that the
// flags are set.
TEST_F(InputMenuTest, ASecondShowReinstallsTheInputMethod) {
    auto *menu = new InputMenu(nullptr);
    menu->setGeometry(150, 749, 450, 37);
    menu->show();
    waitForFocus(*menu);
    ASSERT_NE(EInputMethod::pim, nullptr);
    EXPECT_TRUE(EInputMethod::pim->isCurrent());
    EXPECT_TRUE(EInputMethod::pim->imFrame()->isVisible());
    menu->hide();
    EXPECT_FALSE(EInputMethod::pim->isCurrent());
    EXPECT_FALSE(EInputMethod::pim->imFrame()->isVisible());
    menu->show();
    waitForFocus(*menu);
    EXPECT_TRUE(EInputMethod::pim->isCurrent());
    EXPECT_TRUE(EInputMethod::pim->imFrame()->isVisible());
    press(5);
    EXPECT_EQ(EInputMethod::pim->pendingText(), QStringLiteral("a"));
    delete menu;
}
