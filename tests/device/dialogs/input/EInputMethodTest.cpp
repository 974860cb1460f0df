/*
 * Drives the input method with device key numbers through a visible InputMenu and checks what
 * lands in the line, what stays pending, and what the menu, candidate list and side frame show.
 * Keys reach the method through the fixture's press(), while the commit timer is stood in for by
 * direct calls to timeToCommit(). The tests set the global InputMode directly before typing and
 * read back globals such as ImLineEmpty and InputMenuText. EInputMethod::pim exists between the
 * menu's creation and its deletion, so the tests reach it anew through that pointer.
 */
#include "EInputMethod.h"

#include "DialogsTestSupport.h"
#include "ECandidateMenu.h"
#include "EImFrame.h"
#include "InputMenu.h"
#include "MainTimer.h"
#include "MultiTapTable.h"
#include "PinYinIM.h"
#include "ScreenStatus.h"

#include <QLineEdit>

namespace {

// A text input shown on the panel, typed into through the button FIFO.
class EInputMethodTest : public DialogsKeyFixture {
protected:
    // The status stack is emptied before the menu is built, because TearDown expects the flag to
    // be back at 0 once the menu is gone.
    void SetUp() override {
        DialogsKeyFixture::SetUp();
        clearScreenStatus();
        menu = new InputMenu(nullptr);
        menu->setGeometry(150, 749, 450, 37);
        menu->show();
        ASSERT_NE(EInputMethod::pim, nullptr);
    }

    // The menu has to be deleted before the two checks: its destruction is what clears pim and
    // pops the status. The base fixture goes last, after nothing uses the key input any more.
    void TearDown() override {
        delete menu;
        EXPECT_EQ(EInputMethod::pim, nullptr);
        EXPECT_EQ(SystemCurStatusFlag, 0) << "the input method's status is popped";
        DialogsKeyFixture::TearDown();
    }

    // Presses the keys of a script: numbers are device keys, "T" lets the
    // commit timer run out (without waiting for it).
    void type(const QString &script) {
        // Skipping empty parts lets a script end in a space, as the alphabet test's does; an empty
        // step would otherwise turn into key 0.
        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("T")) {
                // A "T" needs a pending character, whose timer is running. A failed assertion
                // leaves this helper and drops the rest of the script, but the calling test goes
                // on to its own checks.
                ASSERT_TRUE(EInputMethod::pim->timer()->isActive());
                EXPECT_EQ(EInputMethod::pim->timer()->interval(), 950);
                EInputMethod::pim->timeToCommit();
            } else {
                press(step.toInt());
            }
        }
    }

    QString line() const { return menu->line()->text(); }
    QString pending() const { return EInputMethod::pim->pendingText(); }

    InputMenu *menu = nullptr;
};

} // namespace

// Pressing one key again steps through its group and wraps at the end, while a different key
// commits what is pending. In "5 5 5 4" three presses reach "c"; key 4 belongs to another group,
// so "c" goes to the line at once and "d" waits. In digits mode "13 13 13 5" goes 9, 0, 9 again,
// then key 5 commits that 9 and adds 1, giving "91".
TEST_F(EInputMethodTest, MultiTapTypesPendsAndCommits) {
    struct Case {
        int mode;
        const char *script;
        const char *line;    // committed text
        const char *pending; // shown as pre-edit
    } cases[] = {
        {LowerLatinMode, "5", "", "a"},
        {LowerLatinMode, "5 5", "", "b"},
        {LowerLatinMode, "5 5 5", "", "c"},
        {LowerLatinMode, "5 5 5 T", "c", ""},
        {LowerLatinMode, "5 5 5 5", "", "a"},
        {LowerLatinMode, "5 5 5 4", "c", "d"},
        {LowerLatinMode, "5 T 5 T", "aa", ""},
        // A space or a digit commits at once, after the character pending.
        {LowerLatinMode, "9 9 9 9 2 13", "sm ", ""},
        {UpperLatinMode, "7 7 7 7 8", "Z", "T"},
        {SymbolsMode, "5 5 4 4 4 13", "^> ", ""},
        {SymbolsMode, "9 9 9 7 7 T 8", "+)", "\""},
        {DigitsMode, "5 4 12", "123", ""},
        {DigitsMode, "6 2 9 8 7", "45678", ""},
        {DigitsMode, "13", "", "9"},
        {DigitsMode, "13 13 T", "0", ""},
        {DigitsMode, "13 13 13 5", "91", ""},
        {UpperCyrillicMode, "5 5 5 5 5 T", "Д", ""},
        {LowerCyrillicMode, "4 4 T 7 7 7 7", "ё", "я"},
        // Releases, keys outside the table and key 11's neighbours change nothing.
        {LowerLatinMode, "5 14 15 16 17", "", "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " keys " << c.script);
        menu->line()->clear();
        InputMode = c.mode;
        type(QString::fromUtf8(c.script));
        EXPECT_EQ(line(), QString::fromUtf8(c.line));
        EXPECT_EQ(pending(), QString::fromUtf8(c.pending));
        // Flushes what this row left pending, or the next row's first key would cycle or commit
        // it. The character lands in the line, which the next row clears.
        if (EInputMethod::pim->timer()->isActive()) {
            EInputMethod::pim->timeToCommit();
        }
    }
}

// Types each group position by position, so a wrong letter, order or group size shifts the result
// away from the alphabet. For row 1 the script starts "5 T 5 5 T 5 5 5 T", which gives а, б, в.
// Without the T between them, the presses of the same key would run on as one long cycle.
TEST_F(EInputMethodTest, EveryRussianLetterInAlphabetOrder) {
    const QString alphabet = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    for (int mode : {LowerCyrillicMode, UpperCyrillicMode}) {
        SCOPED_TRACE(mode);
        menu->line()->clear();
        InputMode = mode;
        QString script;
        for (int row = 1; row <= 8; ++row) {
            // The table's rows count from 1 and the list from 0: row 1 is on key 5, row 2 on key
            // 4, and row 8 on key 7.
            const int key = QList<int>{5, 4, 12, 6, 2, 9, 8, 7}.at(row - 1);
            for (int taps = 1; taps <= MultiTapTable::group(row, mode).size(); ++taps) {
                for (int i = 0; i < taps; ++i) {
                    script += QString::number(key) + QLatin1Char(' ');
                }
                script += QStringLiteral("T ");
            }
        }
        type(script);
        EXPECT_EQ(line(), mode == LowerCyrillicMode ? alphabet : alphabet.toUpper());
    }
}

// Key 3 has two meanings, told apart by whether there is something to delete: with text it removes
// the last character and the dialog stays, with an empty line it rejects the dialog. The loop
// leaves InputMode at the last mode, so the rejection is checked in that one.
TEST_F(EInputMethodTest, KeyThreeDeletesInEveryModeAndLeavesAnEmptyLine) {
    for (int mode = 0; mode < InputModeCount; ++mode) {
        SCOPED_TRACE(mode);
        InputMode = mode;
        menu->line()->setText(QStringLiteral("xy"));
        EXPECT_FALSE(ImLineEmpty);
        press(3);
        EXPECT_EQ(line(), QStringLiteral("x"));
        EXPECT_TRUE(menu->isVisible());
    }
    menu->line()->clear();
    EXPECT_TRUE(ImLineEmpty);
    // Starts at a value that rejecting does not give, so the check for 0 also proves that finished
    // was emitted.
    int result = -1;
    QObject::connect(menu, &QDialog::finished, [&result](int r) { result = r; });
    press(3);
    EXPECT_EQ(result, 0) << "rejected";
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(EInputMethod::pim->isCurrent()) << "hiding uninstalls it";
    EXPECT_TRUE(InputMenuText.isEmpty());
}

TEST_F(EInputMethodTest, PinyinLettersUsedUpKeyThreeDeletesFromTheLineAgain) {
    // Out of pinyin letters, a line that still holds text is not left by
    // key 3: that would cancel the input and lose the text.
    menu->line()->setText(QStringLiteral("ok"));
    InputMode = PinyinMode;
    // Four taps on key 9 reach "s". In pinyin mode the commit hands the letter to the engine
    // instead of the line, so "ok" stays as it was.
    type("9 9 9 9 T"); // s
    EXPECT_EQ(EInputMethod::pim->engine()->letters, QByteArray("s"));
    press(3); // drops the letter
    EXPECT_TRUE(EInputMethod::pim->engine()->letters.isEmpty());
    // The flag stays false although the letters are gone, because the line still holds "ok". Were
    // it true here, the next key 3 would cancel the dialog.
    EXPECT_FALSE(ImLineEmpty);
    press(3);
    EXPECT_EQ(line(), QStringLiteral("o"));
    EXPECT_TRUE(menu->isVisible());
}

// Key 10 opens the menu and the next key with a mode behind it chooses and closes it. In "5 5 10
// 4" the pending "b" is dropped when the menu opens, key 4 picks symbols, and the line stays
// empty.
TEST_F(EInputMethodTest, TheModeMenuChoosesAModeAndDropsAPendingCharacter) {
    struct Case {
        int startMode;
        const char *script;
        int mode;
    } cases[] = {
        {LowerLatinMode, "10 10", PinyinMode},
        {LowerLatinMode, "10 5", DigitsMode},
        {DigitsMode, "10 4", SymbolsMode},
        {LowerLatinMode, "10 12", UpperLatinMode},
        {PinyinMode, "10 6", LowerLatinMode},
        {LowerLatinMode, "10 2", UpperCyrillicMode},
        {LowerLatinMode, "10 9", LowerCyrillicMode},
        {LowerLatinMode, "10 8 7 13 3 9", LowerCyrillicMode}, // 7 to 10 do nothing in the menu
        {LowerLatinMode, "5 5 10 4", SymbolsMode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        menu->line()->clear();
        InputMode = c.startMode;
        type(QString::fromLatin1(c.script));
        EXPECT_EQ(InputMode, c.mode);
        EXPECT_EQ(EInputMethod::pim->state(), 0);
        EXPECT_FALSE(EInputMethod::pim->menu()->isVisible());
        EXPECT_TRUE(pending().isEmpty());
        // A character that was hidden but still held would be committed here and show up in the
        // line, so the check below catches that too.
        if (EInputMethod::pim->timer()->isActive()) {
            EInputMethod::pim->timeToCommit();
        }
        EXPECT_EQ(line(), QString()) << "nothing was committed";
    }
}

TEST_F(EInputMethodTest, PinyinCandidatesPagesAndAssociations) {
    InputMode = PinyinMode;
    // Four taps on 7 give z, two on 12 give h, three on 2 give o. The T after each letter passes
    // it to the engine before the next one starts.
    type("7 7 7 7 T 12 12 T 2 2 2 T"); // zho
    PinYinIM *engine = EInputMethod::pim->engine();
    EXPECT_EQ(engine->letters, QByteArray("zho"));
    ECandidateMenu *list = EInputMethod::pim->menu();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->menuKind, ECandidateMenu::CandidateList);
    EXPECT_EQ(list->labels[0]->text(), QStringLiteral("zho"));
    // Kept before the choice, because the same labels are refilled with associations as soon as a
    // character is chosen.
    const QString first = list->labels[1]->text();
    EXPECT_EQ(first.size(), 1);
    EXPECT_FALSE(ImLineEmpty) << "letters are there to delete";

    // Key 13 enters selection; key 5 chooses slot 1.
    press(13);
    // The state is 0 at rest, 1 while the mode menu is open and 2 while a candidate is being
    // selected.
    EXPECT_EQ(EInputMethod::pim->state(), 2);
    press(5);
    EXPECT_EQ(line(), first);
    EXPECT_TRUE(EInputMethod::pim->associating());
    EXPECT_EQ(list->labels[0]->text(), QStringLiteral("联想"));
    EXPECT_FALSE(list->labels[1]->text().isEmpty());

    // A choice among the associations commits it and looks again.
    press(13);
    const QString second = list->labels[2]->text();
    press(4);
    EXPECT_EQ(line(), first + second);

    // With associations on show, key 3 deletes from the line.
    press(3);
    EXPECT_EQ(line(), first);
    // Key 10 turns the list into the mode menu and drops the letters.
    press(10);
    EXPECT_EQ(list->menuKind, ECandidateMenu::ModeMenu);
    EXPECT_EQ(EInputMethod::pim->state(), 1);
    press(10);
    EXPECT_EQ(InputMode, PinyinMode);
}

TEST_F(EInputMethodTest, FrameIconsAndRowsByGrab) {
    EImFrame *frame = EInputMethod::pim->imFrame();
    // Both sides of a comparison are brought to one pixel format, since images that differ in
    // format would not compare equal.
    const auto frameImage = [&] {
        return frame->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    };
    const auto icon = [](const QImage &image, const QString &path) {
        const QImage want = QImage(path).convertToFormat(QImage::Format_Grayscale8);
        return image.copy(QRect(QPoint(23, 680), want.size())) == want;
    };
    EXPECT_EQ(frame->geometry(), QRect(523, 0, 76, 734));
    EXPECT_TRUE(icon(frameImage(), QStringLiteral(":/image/return.png")));
    // The repaints asked for so far, painted.
    const auto painted = [] {
        // Window system events are handled first because they can post further events; the second
        // call then delivers those and the pending update requests without waiting in an event
        // loop.
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::sendPostedEvents();
    };
    painted();
    // Read after the icon check, because grab() paints the frame by itself. For the same reason
    // the count is taken afresh further down, after the second icon check.
    const int paints = frame->paintCount();
    type("5 T");
    painted();
    // The first character makes the line non-empty, which swaps the return icon for the backspace
    // icon. That one change costs one repaint; more text leaves the icon alone and must cost none.
    EXPECT_EQ(frame->paintCount(), paints + 1) << "typing into an empty line repaints once";
    EXPECT_TRUE(icon(frameImage(), QStringLiteral(":/image/im_backspace.png")));
    painted();
    const int typed = frame->paintCount();
    type("4 T");
    painted();
    EXPECT_EQ(frame->paintCount(), typed) << "further typing does not";

    // Upper-case Cyrillic: its own background holds the groups, no rows drawn.
    InputMode = UpperCyrillicMode;
    const QImage cyrillic = frameImage();
    const QImage background = QImage(QStringLiteral(":/image/rusUp_frame.png"))
                                  .convertToFormat(QImage::Format_Grayscale8);
    // The comparison stops at row 600, well above the icon at 680, which is drawn over the
    // background.
    EXPECT_EQ(cyrillic.copy(0, 0, 75, 600), background.copy(0, 0, 75, 600));
    InputMode = LowerLatinMode;
    const QImage latin = frameImage();
    const QImage plain =
        QImage(QStringLiteral(":/image/im_frame.png")).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_NE(latin.copy(0, 65, 75, 66), plain.copy(0, 65, 75, 66)) << "the rows are drawn";
}

// Feeds pages to the display directly, without the engine's tables. A first page fills slots 1 to
// 8; a later page gives slot 1 to the up arrow and starts its entries in slot 2, which leaves room
// for seven.
TEST_F(EInputMethodTest, CandidateSlotsForFirstAndLaterPages) {
    InputMode = PinyinMode;
    ECandidateMenu *list = nullptr;
    QStringList three = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    EInputMethod::pim->engine()->firstShown = 0;
    EInputMethod::pim->dspCandidata(0, 3, 8, QStringLiteral("yi"), three);
    list = EInputMethod::pim->menu();
    ASSERT_NE(list, nullptr);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(list->labels[k]->text(), k <= 3 ? three.at(k - 1) : QString()) << k;
    }
    // isVisibleTo() asks whether the label itself is hidden, whether or not the list is on the
    // screen.
    EXPECT_FALSE(list->labels[9]->isVisibleTo(list));
    EInputMethod::pim->engine()->firstShown = 15;
    EInputMethod::pim->dspCandidata(15, 18, 7, QStringLiteral("yi"), three);
    EXPECT_FALSE(list->labels[1]->pixmap(Qt::ReturnByValue).isNull()) << "the up arrow";
    EXPECT_TRUE(list->labels[1]->text().isEmpty());
    for (int k = 2; k <= 8; ++k) {
        EXPECT_EQ(list->labels[k]->text(), k <= 4 ? three.at(k - 2) : QString()) << k;
    }
    // The down arrow shows while first + pageSize is below total: 8 + 7 = 15 of 20 has more to
    // come, 15 + 7 = 22 of 20 has not, and 0 + 8 of 8 exactly fills the page.
    struct Arrow {
        int first, pageSize, total;
        bool shown;
    } arrows[] = {{0, 8, 20, true}, {8, 7, 20, true}, {15, 7, 20, false}, {0, 8, 8, false}};
    for (const Arrow &a : arrows) {
        EInputMethod::pim->engine()->firstShown = a.first;
        EInputMethod::pim->dspCandidata(a.first, a.total, a.pageSize, QStringLiteral("yi"), three);
        EXPECT_EQ(list->labels[9]->isVisibleTo(list), a.shown) << a.first << " of " << a.total;
    }
    EInputMethod::pim->engine()->firstShown = 0;
}

TEST_F(EInputMethodTest, SelectionPagesWithTheirArrowsAndAnEmptyAssociationEndsIt) {
    InputMode = PinyinMode;
    type("6 T 12 12 12 T"); // ji: many pages
    ECandidateMenu *list = EInputMethod::pim->menu();
    PinYinIM *engine = EInputMethod::pim->engine();
    // Pages start at 0, 8, 15 and 22, so the third page has a down arrow only if there are more
    // than 22 candidates.
    ASSERT_GT(engine->total, 22);
    struct Step {
        int key;
        int first;
        bool upArrow, downArrow;
    } steps[] = {
        {13, 0, false, true},                     // selection starts on the first page
        {13, 8, true, true},                      // key 13 turns the page
        {13, 15, true, true}, {5, 8, true, true}, // key 5 on a later page goes back
        {5, 0, false, true},
    };
    // The first key 13 just enters selection and leaves the page at 0; the later ones turn it. Key
    // 5 means slot 1, which holds the up arrow on a later page, so it goes back from 15 to 8 and
    // then to 0.
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key << " to " << s.first);
        press(s.key);
        EXPECT_EQ(EInputMethod::pim->state(), 2);
        EXPECT_EQ(engine->firstShown, s.first);
        EXPECT_EQ(!list->labels[1]->pixmap(Qt::ReturnByValue).isNull(), s.upArrow);
        EXPECT_EQ(list->labels[9]->isVisibleTo(list), s.downArrow);
    }
    // Forward to the last page, where the arrow goes and key 13 stays put.
    int guard = 0;
    while (list->labels[9]->isVisibleTo(list) && ++guard < 20) {
        press(13);
    }
    const int last = engine->firstShown;
    press(13);
    EXPECT_EQ(engine->firstShown, last);
    EXPECT_EQ(EInputMethod::pim->state(), 2);

    // A character without associations ends the association state and
    // clears the list.
    press(6); // the candidate in slot 4
    EXPECT_EQ(line().size(), 1);
    EInputMethod::pim->engine()->getLianXiang(QStringLiteral("丌"));
    EXPECT_FALSE(EInputMethod::pim->associating());
    for (int k = 0; k <= 8; ++k) {
        EXPECT_TRUE(list->labels[k]->text().isEmpty()) << k;
    }
    press(13);
    EXPECT_EQ(EInputMethod::pim->state(), 0) << "nothing to select";
}
