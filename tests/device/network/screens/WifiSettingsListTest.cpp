/*
 * Opens the access-point list of a WifiSettings screen on simulated radio cells and checks its
 * rows, paging and row keys, and the parsing of signal levels. Cells are written before the list
 * is opened, because opening it scans. The helpers find labels by position and compare pixels with
 * the picture resources, so the tests depend on the layout: nine rows a page, 67 pixels apart,
 * with the first name at y = 143.
 */
#include "NetworkScreensTestRig.h"
#include "WifiApTable.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <string>

namespace {

// The list's widgets as the screen shows them, found by where they stand.
QLabel *wifiSettingsListLabelAt(WifiSettings &screen, int x, int y) {
    // isVisibleTo() asks whether the label would show if the screen did, so this also works in
    // tests that leave the screen unshown. Labels of other modes can stand at the same place and
    // are passed over when hidden.
    for (QLabel *label : screen.findChildren<QLabel *>()) {
        if (label->geometry().topLeft() == QPoint(x, y) && label->isVisibleTo(&screen))
            return label;
    }
    return nullptr;
}

QString wifiSettingsListName(WifiSettings &screen, int row) {
    QLabel *name = wifiSettingsListLabelAt(screen, 65, 143 + 67 * row);
    return name != nullptr ? name->text() : QStringLiteral("<none>");
}

QString wifiSettingsListPageText(WifiSettings &screen) {
    QLabel *line = wifiSettingsListLabelAt(screen, 65, 765);
    return line != nullptr ? line->text() : QStringLiteral("<hidden>");
}

// The screen's pixels in a rectangle, against a picture drawn there.
QImage wifiSettingsListGrab(WifiSettings &screen, const QRect &area) {
    // QImage equality also compares size and format, so both sides are brought to RGB32 before
    // they are compared.
    return screen.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// A picture that cannot be loaded gives a null image; the callers assert against that before
// comparing.
QImage wifiSettingsListPicture(const QString &path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Blank means pure white in all pixels; one pixel of another shade is enough to fail.
bool wifiSettingsListBlank(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

TEST(WifiSettingsList, RowsShowNamesSecurityLocksAndBars) {
    NetworkScreensTestRig rig;
    // The nameless cell stands second, so dropping it has to move the later ones up: Cafe lands in
    // row 1, not row 2.
    rig.cells("Home\t70\t-45\twpa2\n"
              "\t50\t-50\twpa\n"
              "Cafe\t40\t-70\topen\n"
              "Old\t30\t-100\twep\n"
              "Shop\t50\t-60\twpa\n");
    WifiSettings screen;
    screen.show();
    NetworkScreensTestRig::openList(&screen);
    ASSERT_EQ(screen.mode(), 4);
    EXPECT_EQ(screen.listCount(), 4); // the nameless cell is dropped
    EXPECT_EQ(wifiSettingsListPageText(screen), QStringLiteral("1/1"));

    // Levels -45 and -60 both give the five-bar picture, -70 gives four and -100 gives one.
    const struct {
        const char *name;
        const char *security; // empty: an open network, no lock
        const char *bars;
    } rows[] = {
        {"Home", "WPA2 Protected", ":/image/signal5.bmp"},
        {"Cafe", "", ":/image/signal4.bmp"},
        {"Old", "WEP Protected", ":/image/signal1.bmp"},
        {"Shop", "WPA Protected", ":/image/signal5.bmp"},
    };
    const QImage lock = wifiSettingsListPicture(QStringLiteral(":/image/lock.png"));
    ASSERT_FALSE(lock.isNull());
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(rows[r].name);
        EXPECT_EQ(wifiSettingsListName(screen, r), QLatin1String(rows[r].name));
        // The security text stands 33 pixels below the name. An open network has no visible label
        // there, so the lookup returns null instead of a label with empty text.
        QLabel *detail = wifiSettingsListLabelAt(screen, 65, 176 + 67 * r);
        const QImage lockArea = wifiSettingsListGrab(screen, QRect(570, 155 + 67 * r, 17, 20));
        if (*rows[r].security != '\0') {
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->text(), QLatin1String(rows[r].security));
            EXPECT_EQ(lockArea, lock);
        } else {
            EXPECT_EQ(detail, nullptr);
            EXPECT_TRUE(wifiSettingsListBlank(lockArea));
        }
        const QImage bars = wifiSettingsListPicture(QLatin1String(rows[r].bars));
        ASSERT_FALSE(bars.isNull());
        // The grabbed rectangle must have the picture's own size, 34 by 28, or the images could
        // not be equal.
        EXPECT_EQ(wifiSettingsListGrab(screen, QRect(530, 152 + 67 * r, 34, 28)), bars);
    }
    // Rows past the list stay empty: no name, no bars, no lock.
    EXPECT_TRUE(wifiSettingsListName(screen, 4).isEmpty());
    // This covers the bars and the lock of row 4 in one piece: its bars would start at y = 152 +
    // 268 = 420 and its lock at 423, between x = 530 and 586.
    EXPECT_TRUE(wifiSettingsListBlank(wifiSettingsListGrab(screen, QRect(530, 420, 70, 40))));
}

TEST(WifiSettingsList, PagesNineRowsAndWraps) {
    NetworkScreensTestRig rig;
    // The radio keeps ten cells at most.
    QByteArray lines;
    for (int i = 0; i < 12; ++i)
        lines += "Net" + QByteArray::number(i) + "\t50\t-60\twpa\n";
    rig.cells(lines.constData());
    WifiSettings screen;
    NetworkScreensTestRig::openList(&screen);
    // Twelve cells are offered and ten kept, so page 1 holds Net0 to Net8 and page 2 only Net9.
    ASSERT_EQ(screen.listCount(), WifiApTable::Capacity);
    EXPECT_EQ(screen.pageCount(), 2);
    EXPECT_EQ(wifiSettingsListPageText(screen), QStringLiteral("1/2"));
    EXPECT_EQ(wifiSettingsListName(screen, 8), QStringLiteral("Net8"));

    // With two pages, each key goes to page 2 on its first press and back to page 1 on its second,
    // and one of the two presses is a wrap past an end.
    const struct {
        int key;
        int page;
        const char *text;
        const char *firstName;
    } steps[] = {
        {14, 2, "2/2", "Net9"},
        {14, 1, "1/2", "Net0"},
        {15, 2, "2/2", "Net9"},
        {15, 1, "1/2", "Net0"},
    };
    for (const auto &step : steps) {
        NetworkScreensTestRig::key(&screen, step.key);
        EXPECT_EQ(screen.page(), step.page);
        EXPECT_EQ(wifiSettingsListPageText(screen), QLatin1String(step.text));
        EXPECT_EQ(wifiSettingsListName(screen, 0), QLatin1String(step.firstName));
    }
    // Back to page 2, so that the return to page 1 after the scan can be seen. Its second row must
    // be empty: Net1 from page 1 may not linger there.
    NetworkScreensTestRig::key(&screen, 14);
    ASSERT_EQ(wifiSettingsListName(screen, 1), QString());
    // Key 5 scans again and starts on page 1.
    NetworkScreensTestRig::key(&screen, 5);
    EXPECT_EQ(screen.page(), 1);
    EXPECT_EQ(wifiSettingsListPageText(screen), QStringLiteral("1/2"));
    // Key 11 goes back to the network choice.
    NetworkScreensTestRig::key(&screen, 11);
    EXPECT_EQ(screen.mode(), 3);
}

TEST(WifiSettingsList, AnEmptyListStaysOnItsFirstPage) {
    NetworkScreensTestRig rig;
    WifiSettings screen;
    NetworkScreensTestRig::openList(&screen);
    ASSERT_EQ(screen.mode(), 4);
    EXPECT_EQ(screen.listCount(), 0);
    EXPECT_EQ(wifiSettingsListPageText(screen), QStringLiteral("1/1"));
    // Paging with nothing to page must not move off page 1, and key 4, which picks row 1, finds no
    // network behind it and asks for no password.
    for (int key : {15, 15, 14, 4, 3}) {
        NetworkScreensTestRig::key(&screen, key);
        EXPECT_EQ(screen.page(), 1) << key;
        EXPECT_EQ(screen.mode(), 4) << key;
    }
    EXPECT_EQ(wifiSettingsListPageText(screen), QStringLiteral("1/0"));
    EXPECT_EQ(rig.asked, 0);
}

// A cell whose name is longer than a network name can be (32 bytes) comes
// without one, as a hidden network does: a scan of only such cells lists
// nothing, and no row key joins a network by an empty name.
TEST(WifiSettingsList, OverlongNamesAreNotListedOrJoined) {
    NetworkScreensTestRig rig;
    // 33 is the first length past the limit and 68 lies far beyond it. One cell is open and would
    // be joined without a question, the other is wpa and would ask for a password, so the checks
    // on essids() and asked cover both ways.
    rig.cells(
        (std::string(68, 'L') + "\t70\t-45\topen\n" + std::string(33, 'M') + "\t50\t-50\twpa\n")
            .c_str());
    WifiSettings screen;
    NetworkScreensTestRig::openList(&screen);
    ASSERT_EQ(screen.mode(), 4);
    EXPECT_EQ(screen.listCount(), 0);
    EXPECT_EQ(wifiSettingsListName(screen, 0), QString());
    // Keys 4 and 12 pick rows 1 and 2, where the two cells would stand if they were listed.
    for (int key : {4, 12}) {
        NetworkScreensTestRig::key(&screen, key);
        EXPECT_EQ(screen.mode(), 4) << key;
    }
    EXPECT_TRUE(NetworkScreensTestRig::essids().empty());
    EXPECT_EQ(rig.asked, 0);
}

TEST(WifiSettingsList, SignalLevelsComeFromTheQualityText) {
    // The level comes back without its sign, -45 dBm as 45, whether "=" or ":" stands before it.
    // The noise level that follows must not replace it, and a text without a signal level gives 0,
    // not a number taken from the quality.
    const struct {
        const char *quality;
        int level;
    } cases[] = {
        {"Quality=70/100  Signal level=-45 dBm  ", 45},
        {"Quality=40/100  Signal level=-100 dBm  ", 100},
        {"Quality:0  Signal level:-70 dBm  Noise level:0 dBm", 70},
        {"Quality=70/100", 0},
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WifiSettings::signalLevelOf(c.quality), c.level) << c.quality;
}
