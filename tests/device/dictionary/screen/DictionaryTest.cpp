/*
 * Tests the dictionary search screen by sending it key events and reading its labels. The input
 * bar and the SD card checks are replaced through the global Dictionary::hooks(), which have to be
 * set before a screen is made because its constructor already asks for a word. A search has two
 * halves: the typed word starts a timer and a loading message, then delayUpdate_slot() does the
 * lookup and fills the result line. No event loop runs here, so the tests call that slot
 * themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include "../DictTestFiles.h"
#include "DictLei.h"
#include "Dictionary.h"
#include "InputMenu.h"
#include "MessageDialog.h"
#include "RussianCatalogue.h"

namespace {

// Widgets need one QApplication, and a second must not be made, hence the check. It keeps
// references to argc and argv, so these are static, and it is left alive for the tests that
// follow.
void dictionaryTestApplication() {
    static int argc = 1;
    static char name[] = "test_device_dictionary_screen";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QApplication(argc, argv);
    }
}

// The input bar "returns" the next of these texts.
struct DictionaryTestInput {
    QStringList typed;
    int runs = 0;
    bool cardRemoved = false;
    int stopped = 0;
    // The hooks hold this object's address, so it has to outlive the screen; the tests declare it
    // first for that reason.
    DictionaryTestInput() {
        Dictionary::hooks().runInput = [this](InputMenu *) {
            ++runs;
            // The text travels back through the global InputMenuText. When the list is used up the
            // input comes back empty, like a user who typed nothing.
            InputMenuText = typed.isEmpty() ? QString() : typed.takeFirst();
        };
        Dictionary::hooks().sdCardRemoved = [this]() { return cardRemoved; };
        Dictionary::hooks().stoppedBySdCard = [this]() { ++stopped; };
    }
    // Puts back default hooks, or the next test would call into an object that is gone.
    ~DictionaryTestInput() { Dictionary::hooks() = Dictionary::Hooks(); }
};

// sendEvent() returns after the key has been handled, so its effect can be checked on the next
// line.
void dictionaryTestKey(Dictionary &screen, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&screen, &event);
}

} // namespace

TEST(DictionaryTest, SearchesTheTypedWord) {
    dictionaryTestApplication();
    const QString folder = dictTestSharedFixtures();
    DictionaryTestInput input;
    // One text for each run of the input bar: the constructor takes "box", the first key 12 the
    // empty one, the second "zzzz".
    input.typed = QStringList{QStringLiteral("box"), QString(), QStringLiteral("zzzz")};
    Dictionary screen(nullptr, Qt::WindowFlags(), folder);
    EXPECT_EQ(input.runs, 1);
    ASSERT_NE(screen.loadingMessage(), nullptr);
    EXPECT_EQ(screen.loadingMessage()->kind(), 6);
    EXPECT_TRUE(screen.delayTimer()->isActive());
    EXPECT_EQ(screen.delayTimer()->interval(), 1000);
    // Stands in for the timer running out after its 1000 ms.
    screen.delayUpdate_slot();
    EXPECT_EQ(screen.loadingMessage(), nullptr);
    EXPECT_EQ(screen.searchLine()->text(), QStringLiteral("Search: box"));
    EXPECT_EQ(screen.word(), QStringLiteral("box"));
    EXPECT_EQ(screen.found(), 1);
    EXPECT_EQ(
        screen.resultLine()->text(),
        Dictionary::resultLineText(screen.frontEndObject()->lookupWord(QStringLiteral("box"))));
    // The check above compares the screen with the same lookup; this fixed text shows that the
    // right entry was found.
    EXPECT_TRUE(screen.resultLine()->text().contains(QStringLiteral("a container")));

    // Key 12: an empty input gives "No Find" and keeps the search line.
    dictionaryTestKey(screen, 12);
    EXPECT_EQ(input.runs, 2);
    EXPECT_EQ(screen.loadingMessage(), nullptr);
    EXPECT_EQ(screen.resultLine()->text(), QStringLiteral("No Find"));
    EXPECT_EQ(screen.searchLine()->text(), QStringLiteral("Search: box"));
    // A word no dictionary has: the front end gives the word back.
    dictionaryTestKey(screen, 12);
    // Needed again because a word that is not empty goes through the timer, unlike the empty input
    // before.
    screen.delayUpdate_slot();
    EXPECT_EQ(screen.resultLine()->text(), QStringLiteral("zzzz"));

    // Key 11 does nothing here; key 4 closes the screen.
    screen.show();
    dictionaryTestKey(screen, 11);
    EXPECT_TRUE(screen.isVisible());
    // Still three, so key 11 did not open the input bar either.
    EXPECT_EQ(input.runs, 3);
    dictionaryTestKey(screen, 4);
    EXPECT_FALSE(screen.isVisible());
}

TEST(DictionaryTest, StopsWhenTheCardIsTakenOut) {
    dictionaryTestApplication();
    DictionaryTestInput input;
    input.typed = QStringList{QStringLiteral("box")};
    // Set before the screen exists, because the constructor's own search is the one to be stopped.
    // The typed word is dropped: the search line keeps its bare prefix and no loading message
    // stays up.
    input.cardRemoved = true;
    Dictionary screen(nullptr, Qt::WindowFlags(), dictTestSharedFixtures());
    EXPECT_EQ(input.stopped, 1);
    EXPECT_EQ(screen.loadingMessage(), nullptr);
    EXPECT_EQ(screen.searchLine()->text(), QStringLiteral("Search: "));
    EXPECT_TRUE(screen.resultLine()->text().isEmpty());
}

TEST(DictionaryTest, CutsLongResultLines) {
    struct Case {
        int length;
        int shown;
        bool cut;
    };
    // 126 characters still fit whole. One more and the line is cut to 126 including the six dots,
    // so 127 characters show as 120 and the dots.
    const Case cases[] = {{0, 0, false}, {126, 126, false}, {127, 126, true}, {400, 126, true}};
    for (const Case &c : cases) {
        const QString entry(c.length, QLatin1Char('x'));
        const QString line = Dictionary::resultLineText(entry);
        EXPECT_EQ(line.size(), c.shown) << c.length;
        EXPECT_EQ(line.endsWith(QStringLiteral("......")), c.cut) << c.length;
    }
}

TEST(DictionaryTest, RussianCatalogueTranslatesItsTexts) {
    dictionaryTestApplication();
    // Made before the screen, whose labels are read straight after it is built.
    const RussianCatalogue russian;
    ASSERT_TRUE(russian.loaded());
    DictionaryTestInput input;
    input.typed = QStringList{QStringLiteral("box")};
    Dictionary screen(nullptr, Qt::WindowFlags(), dictTestSharedFixtures());
    QStringList texts;
    for (const QLabel *label : screen.findChildren<QLabel *>()) {
        texts << label->text();
    }
    // On failure the texts of all labels are printed, which shows what the screen had instead.
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Назад"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Новый поиск")));
    // The title and the empty result stay English, as the catalogue
    // has them.
    EXPECT_TRUE(texts.contains(QStringLiteral("Search Dictionary")));
    // The word joins the prefix once the delayed half of the search has run.
    screen.delayUpdate_slot();
    // The translated prefix has no blank before the word.
    EXPECT_EQ(screen.searchLine()->text(), QString::fromUtf8("Поиск:box"));
}
