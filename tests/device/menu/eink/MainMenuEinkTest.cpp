/*
 * Counts the panel updates a menu causes, using the simulator's log. The language menu, kind 16,
 * reads its pages from picture files, so these are rendered and saved first; kind 0 then repeats
 * the opening and the end without a page change. Each step clears the log, acts, lets the screen
 * settle and only then counts.
 */
#include "EinkTestSupport.h"

#include <QDir>
#include <QKeyEvent>

#include "DeviceRoot.h"
#include "LanguageMenuPages.h"
#include "MainMenu.h"
#include "MenuGlobals.h"
#include "MenuPictures.h"
#include "SystemStatusInfo.h"

namespace {

void mainMenuEinkTestPress(QWidget *widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class MainMenuEinkTest : public EinkFixture {};

} // namespace

// The panel sees one update for the menu's opening (its rectangle), one for
// a key inside it (the screen, partially) and one for its end (the screen,
// fully).
TEST_F(MainMenuEinkTest, OpeningAKeyAndTheEndEachMakeOneUpdate) {
    ensureMenuPictures();
    PatternWidget back;
    back.setGeometry(0, 0, 600, 800);
    back.show();
    ASSERT_TRUE(waitShown(back));
    const SystemStatusInfo saved = systemStatusInfo;
    // Twelve languages need a second page, which gives key 3 somewhere to go. The count is set
    // before the list is built from the settings.
    systemStatusInfo.LANGUAGE_COUNT = 12;
    LanguageMenuList list = languageMenuListFromSettings();
    for (int page = 1; page <= 2; ++page) {
        const QString path =
            QString::fromStdString(DeviceRoot::map(languageMenuPicture(12, page).toStdString()));
        // Saving an image does not create folders, so the parent folder has to exist first.
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(renderLanguagePage(list, page, [](const char *c) {
                        return QString::fromUtf8(c);
                    }).save(path));
    }
    // Starts on the first page; the end of the test sets it back to 1 for whatever runs next.
    LangSetSteps = 1;
    for (int kind : {16, 0}) {
        SCOPED_TRACE(kind);
        simulator()->clearLogs();
        MenuFlag = uint8_t(kind);
        auto *menu = new MainMenu(nullptr);
        menu->show();
        settle();
        // Asserted rather than expected, because first() on an empty list is invalid.
        ASSERT_EQ(simulator()->updates().size(), 1);
        EXPECT_FALSE(simulator()->updates().first().isFull());
        // The panel can only report what lies on it, so a menu reaching past 600 by 800 is
        // compared by its visible part.
        EXPECT_EQ(simulator()->updates().first().area,
                  menu->geometry().intersected(QRect(0, 0, 600, 800)));
        if (kind == 16) {
            simulator()->clearLogs();
            mainMenuEinkTestPress(menu, 3); // the next page
            settle();
            ASSERT_EQ(simulator()->updates().size(), 1);
            EXPECT_FALSE(simulator()->updates().first().isFull());
            EXPECT_EQ(simulator()->updates().first().area, QRect(0, 0, 600, 800));
        }
        simulator()->clearLogs();
        mainMenuEinkTestPress(menu, 11);
        // The menu has no parent, so the test deletes it. This happens before settling, so closing
        // and destruction together must make just one update.
        delete menu;
        settle();
        ASSERT_EQ(simulator()->updates().size(), 1);
        EXPECT_TRUE(simulator()->updates().first().isFull());
    }
    systemStatusInfo = saved;
    LangSetSteps = 1;
}
