/*
 * Drives the 3G settings page by touch and by key, and checks which choices are ticked, when they
 * are stored and which PINs reach the modem. The six rows form three pairs, 1/2 for the search
 * mode, 3/4 for the manual and 5/6 for the automatic network mode, where the first of a pair and
 * the later rows 4 and 6 stand for value 1. Choices stay in the page until Back copies them to the
 * shared values and the settings file.
 */
#include "Net3GSettings.h"
#include "NetworkScreensTestRig.h"
#include "SimulatedModem.h"
#include "TextButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// Which rows of the page show the ticked box. Compared as shown
// (premultiplied): a pixmap keeps no colour under a clear pixel.
std::vector<int> net3GSettingsTicked(Net3GSettings &page) {
    // Both images are brought to this one format, since QImage's comparison depends on more than
    // the visible picture.
    const QImage ticked = QImage(QStringLiteral(":/image/selete.png"))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<int> rows;
    for (int row = 1; row <= 6; ++row) {
        const QPixmap shown = page.rowButton(row)->pixmap(Qt::ReturnByValue);
        if (!shown.isNull() && shown.toImage().convertToFormat(ticked.format()) == ticked)
            rows.push_back(row);
    }
    return rows;
}

void net3GSettingsRelease(Net3GSettings &page, int row) {
    // Emits the button's signal by name, which tests the page's handling of a release without
    // simulating the touch itself.
    QMetaObject::invokeMethod(page.rowButton(row), "release_signal");
}

// values() is shared by all pages, so the earlier choices are put back on leaving the test, even
// when an assertion ends it early.
struct Net3GSettingsValuesScope {
    Net3gIni::Values saved = Net3GSettings::values();
    ~Net3GSettingsValuesScope() { Net3GSettings::values() = saved; }
};

} // namespace

TEST(Net3GSettings, RowsKeysAndBackStoreTheChoices) {
    NetworkScreensTestRig rig;
    Net3GSettingsValuesScope scope;
    Net3GSettings::values() = Net3gIni::Values();
    Net3GSettings page;
    page.show();
    EXPECT_EQ(net3GSettingsTicked(page), (std::vector<int>{2, 3, 5}));
    // Manual search: the pointer reaches only the manual network rows.
    net3GSettingsRelease(page, 6);
    EXPECT_EQ(page.autoNetModeValue(), 0);
    net3GSettingsRelease(page, 4);
    EXPECT_EQ(page.manualNetModeValue(), 1);
    net3GSettingsRelease(page, 1);
    EXPECT_EQ(page.searchModeValue(), 1);
    // The search mode is now 1, so the pointer no longer reaches the manual rows and the value
    // stays 1 instead of dropping to 0.
    net3GSettingsRelease(page, 3);
    EXPECT_EQ(page.manualNetModeValue(), 1);
    net3GSettingsRelease(page, 6);
    EXPECT_EQ(page.autoNetModeValue(), 1);
    EXPECT_EQ(net3GSettingsTicked(page), (std::vector<int>{1, 4, 6}));
    // Keys reach every row whatever the search mode.
    NetworkScreensTestRig::key(&page, 2);
    EXPECT_EQ(page.manualNetModeValue(), 0);
    NetworkScreensTestRig::key(&page, 9);
    EXPECT_EQ(page.manualNetModeValue(), 1);
    // Nothing is stored before Back.
    EXPECT_EQ(Net3GSettings::values().searchMode, 0);
    NetworkScreensTestRig::key(&page, 13);
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::net3gSettings()),
              QByteArray("\ng_bIsWifiMod = 1\ng_nSearchMod = 1\ng_nASearchMod = 1\n"
                         "g_nMSearchMod = 1\n"));
    EXPECT_EQ(rig.commands.runs.back(), "3G_power_on_off 0");
    // A page built after Back starts from the stored choices, not from the defaults ticked at the
    // beginning.
    Net3GSettings again;
    EXPECT_EQ(net3GSettingsTicked(again), (std::vector<int>{1, 4, 6}));
}

TEST(Net3GSettings, APinIsSentOnlyWhenAskedForAndWellFormed) {
    NetworkScreensTestRig rig;
    QDir().mkpath(QString::fromStdString(DeviceRoot::map("/dev")));
    SimulatedModem modem(SimulatedModem::Card::Pin, "1234");
    ASSERT_TRUE(modem.start(NetworkPaths::modemPort()));
    Net3GSettings page;
    rig.typed = QStringLiteral("1234");
    NetworkScreensTestRig::key(&page, 4);
    // While simPin is 0 the key does not even open the prompt, although a valid PIN stands ready.
    EXPECT_EQ(rig.asked, 0);
    NetworkState::instance().simPin = 1;
    // The rejected entries cover a letter, too few digits, and a quote that would end the quoted
    // PIN inside the AT command.
    const struct {
        const char *typed;
        bool sent;
    } cases[] = {{"12a4", false}, {"123", false}, {"12\"4;", false}, {"1234", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        rig.typed = QLatin1String(c.typed);
        const size_t before = modem.commands().size();
        NetworkScreensTestRig::key(&page, 4);
        EXPECT_EQ(modem.commands().size(), before + (c.sent ? 1 : 0));
    }
    ASSERT_FALSE(modem.commands().empty());
    EXPECT_EQ(modem.commands().back(), "AT+CPIN=\"1234\"");
    // Four entries, four prompts: a malformed PIN is dropped without asking again.
    EXPECT_EQ(rig.asked, 4);
}
