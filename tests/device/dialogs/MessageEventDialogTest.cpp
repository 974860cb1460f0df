/*
 * Checks the question dialogs that are answered with the device's keys, which arrive through the
 * button FIFO as in real use. The first test follows each answer to its result, to the global
 * flags it sets and to the state of the main timer. The second compares pictures, frame and prompt
 * text across kinds and languages. Inputs such as FlashEnable and flag_lang are read from globals,
 * so they are set before a dialog is built.
 */
#include "MessageEventDialog.h"

#include "DialogSettings.h"
#include "DialogsTestSupport.h"
#include "MainTimer.h"
#include "TextButton.h"

#include <QTranslator>

namespace {

class MessageEventDialogTest : public DialogsKeyFixture {
protected:
    void SetUp() override {
        DialogsKeyFixture::SetUp();
        flag_lang = 3;
        FlashEnable = 0;
        // The dialog writes 0 or 1 as its answer, so a 7 still found afterwards means the flag was
        // not touched.
        HotPowerPluginFlag = 7;
        FormatConfirmed = 7;
        FileInfoInitState = 1;
    }
    void TearDown() override {
        FlashEnable = 0;
        HotPowerPluginFlag = 0;
        FormatConfirmed = 0;
        DialogsKeyFixture::TearDown();
    }
};

} // namespace

TEST_F(MessageEventDialogTest, QuestionsAreAnsweredByTheArrowKeys) {
    // The keys are pressed in order, and only the last may close the dialog. With kind 25 and no
    // flash, key 3 is ignored and the question stays open until 11 answers it. While that kind is
    // unanswered the timer is stopped, whereas an ignored key in kind 44 leaves it running.
    struct Case {
        int kind;
        int flashEnable;
        std::vector<int> keys;
        bool answered; // closed by the last key
        int result;
        int hotPower;  // HotPowerPluginFlag afterwards (7: untouched)
        int confirmed; // FormatConfirmed afterwards (7: untouched)
        bool timerRunning;
    } cases[] = {
        {25, 1, {3}, true, 0, 0, 7, true},    // data transfer
        {25, 1, {11}, true, 0, 1, 7, true},   // charging only
        {25, 0, {3}, false, -1, 7, 7, false}, // no flash to export: only charging
        {25, 0, {3, 11}, true, 0, 1, 7, true},
        {25, 1, {14, 5}, false, -1, 7, 7, false}, // unhandled keys leave the poller stopped
        {44, 0, {3}, true, 0, 7, 1, true},
        {44, 0, {11}, true, 0, 7, 0, true},
        {44, 0, {14}, false, -1, 7, 7, true},
        {8, 0, {3}, true, 1, 7, 7, true},
        {8, 0, {11}, true, 0, 7, 7, true},
        {42, 0, {3, 11}, true, 0, 7, 7, true},
        {45, 0, {11}, true, 0, 7, 7, true},
    };
    MainTimer timer;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flash " << c.flashEnable
                                        << " first key " << c.keys[0]);
        FlashEnable = c.flashEnable;
        HotPowerPluginFlag = 7;
        FormatConfirmed = 7;
        // Set to 1 so that the constructor's change to 0 can be seen.
        SlotpressBusy = 1;
        // Started again for each case, because an unanswered one leaves it stopped. It runs before
        // the dialog exists, so if it is found stopped at the end, the dialog did it.
        timer.start();
        MessageEventDialog dialog(nullptr, c.kind);
        EXPECT_EQ(SlotpressBusy, 0);
        EXPECT_EQ(dialog.geometry(), QRect(2, 662, 596, 134));
        EXPECT_EQ(UiFreshMode, c.kind == 45 ? 2 : 1);
        EXPECT_EQ(UiFreshRect.y, 662);
        EXPECT_EQ(UiFreshRect.h, 134);
        dialog.show();
        // Key events go to the focused window, so a key pressed before the dialog has the focus
        // would not reach it.
        waitForFocus(dialog);
        int result = -1;
        // The dialog is shown without exec(), so its result comes by this signal. A result of -1
        // means it never finished, which 0 could not tell apart from an answer.
        QObject::connect(&dialog, &QDialog::finished, [&result](int r) { result = r; });
        for (int key : c.keys) {
            press(key);
        }
        EXPECT_EQ(!dialog.isVisible(), c.answered);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(HotPowerPluginFlag, c.hotPower);
        EXPECT_EQ(FormatConfirmed, c.confirmed);
        EXPECT_EQ(timer.isActive(), c.timerRunning);
        // Closing changes the refresh mode to 0 from the 1 or 2 set on construction.
        if (c.answered) {
            EXPECT_EQ(UiFreshMode, 0);
        }
    }
}

TEST_F(MessageEventDialogTest, PicturesPromptAndFrame) {
    // A language without pictures of its own (the factory's 0, Spanish,
    // Turkish) shows the English ones: the question's upper half is never
    // left empty.
    struct Case {
        int kind;
        int flashEnable;
        int lang;
        const char *picture; // empty: no picture
    } cases[] = {
        {25, 1, 3, ":/image/English_Uk/usbstaticconnect.png"},
        {25, 0, 3, ":/image/English_Uk/usb_halvorn.png"},
        {25, 0, 9, ":/image/Russian/usb_halvorn.png"},
        {25, 0, 0, ":/image/English_Uk/usb_halvorn.png"},
        {25, 1, 11, ":/image/English_Uk/usbstaticconnect.png"},
        {44, 0, 3, ":/image/English_Uk/format_confirm.png"},
        {44, 0, 30, ":/image/English_Uk/format_confirm.png"},
        {42, 0, 3, ":/image/autodownok.png"},
        {43, 0, 0, ":/image/autodownfail.png"},
        {8, 0, 3, ""}, // its picture is not among the resources
        {8, 0, 11, ""},
        {45, 0, 3, ""},
        {7, 0, 3, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", flag_lang " << c.lang);
        FlashEnable = c.flashEnable;
        flag_lang = uint8_t(c.lang);
        MessageEventDialog dialog(nullptr, c.kind);
        // The label can be null, as it is for kind 7, so the pointer is tested before the picture
        // is read.
        const QPixmap shown =
            dialog.label() != nullptr ? dialog.label()->pixmap(Qt::ReturnByValue) : QPixmap();
        if (*c.picture != 0) {
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(shown.toImage(), QImage(c.picture).convertToFormat(shown.toImage().format()));
        } else {
            EXPECT_TRUE(shown.isNull());
        }
        // Kind 7 gets no label at all, while 8 and 45 have one without a picture.
        EXPECT_EQ(dialog.label() != nullptr, c.kind != 7);
        // The black frame is expected for every kind, with a picture, without one and even without
        // a label.
        const QImage grab = dialog.grab().toImage();
        for (QPoint p :
             {QPoint(0, 0), QPoint(2, 100), QPoint(300, 2), QPoint(300, 131), QPoint(594, 60)}) {
            EXPECT_EQ(qGray(grab.pixel(p)), 0) << p.x() << "," << p.y();
        }
    }
    flag_lang = 3;

    // The date prompt: its text in the interface language.
    MessageEventDialog untranslated(nullptr, 45);
    EXPECT_EQ(untranslated.label()->geometry(), QRect(54, 4, 500, 126));
    EXPECT_EQ(untranslated.label()->font().pointSize(), 30);
    // Two line breaks: the prompt has three lines.
    EXPECT_EQ(untranslated.label()->text().count(QLatin1Char('\n')), 2);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/quillo_en.qm")));
    QCoreApplication::installTranslator(&english);
    MessageEventDialog inEnglish(nullptr, 45);
    // The label keeps the text it got on construction, so the translator can go before the checks.
    // That also keeps English out of the Russian dialog below.
    QCoreApplication::removeTranslator(&english);
    EXPECT_TRUE(inEnglish.label()->text().startsWith(
        QStringLiteral("please input correct date and time:")));
    EXPECT_TRUE(inEnglish.label()->text().contains(QStringLiteral("Month:MM Date:dd")));
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(":/translations/quillo_ru.qm")));
    QCoreApplication::installTranslator(&russian);
    MessageEventDialog translated(nullptr, 45);
    QCoreApplication::removeTranslator(&russian);
    EXPECT_TRUE(translated.label()->text().contains(QStringLiteral("Секунды")));
}
