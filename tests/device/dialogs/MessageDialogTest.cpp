/*
 * Checks the message bar kind by kind: its size, picture, closing timer and result, and the global
 * refresh and busy flags it sets. Further tests cover the choice of picture folder by language,
 * the change between text and picture, and the size and colour space of the picture files in the
 * source tree. The dialog reports through globals, so the tests set those to known values before
 * building one and read them afterwards.
 */
#include "MessageDialog.h"

#include "DialogSettings.h"
#include "EinkTestSupport.h"
#include "MainTimer.h"
#include "TextButton.h"

#include <QPixmap>
#include <QProcess>

#include <set>

namespace {

// The language and the busy flag are globals that outlive a dialog, so they are set both before
// and after each test. Language 3 selects the English pictures.
class MessageDialogTest : public EinkFixture {
protected:
    void SetUp() override {
        EinkFixture::SetUp();
        flag_lang = 3;
        SlotpressBusy = 0;
    }
    void TearDown() override {
        flag_lang = 3;
        SlotpressBusy = 0;
        EinkFixture::TearDown();
    }
};

// The pixel of a grabbed widget, as a grey value.
int messageDialogGrey(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y));
}

} // namespace

TEST_F(MessageDialogTest, EveryKindFromItsTable) {
    // Confirm and Close both run a timer, but exec() then returns 1 for Confirm and 0 for Close.
    // Stays and Unlisted are checked alike: neither starts a timer.
    enum End { Stays, Confirm, Close, Unlisted };
    // One row for each kind. For example, {7, Confirm, 400, true} expects a picture in the bar and
    // a single-shot timer of 400 ms that ends the dialog with 1. The time is compared only for
    // kinds that have a timer.
    struct Case {
        int kind;
        End end;
        int ms;
        bool picture; // a picture in the English folder or a fixed one
    } cases[] = {
        {1, Unlisted, 0, false},   {2, Stays, 0, false},      {3, Close, 2000, true},
        {4, Close, 2000, true},    {5, Close, 2000, false},   {6, Stays, 0, true},
        {7, Confirm, 400, true},   {8, Unlisted, 0, false},   {9, Stays, 0, true},
        {10, Close, 10000, true},  {11, Close, 2000, true},   {12, Stays, 0, true},
        {13, Close, 1000, true},   {14, Close, 400, true},    {15, Stays, 0, true},
        {16, Close, 2000, true},   {17, Close, 1000, true},   {18, Close, 2000, true},
        {19, Confirm, 1000, true}, {20, Confirm, 4000, true}, {21, Close, 2000, true},
        {22, Unlisted, 0, false},  {23, Unlisted, 0, false},  {24, Stays, 0, true},
        {25, Unlisted, 0, false},  {26, Confirm, 2000, true}, {27, Confirm, 400, true},
        {28, Unlisted, 0, false},  {29, Confirm, 400, true},  {30, Confirm, 400, true},
        {31, Confirm, 400, true},  {32, Confirm, 400, true},  {33, Confirm, 400, true},
        {34, Confirm, 400, true},  {35, Confirm, 400, true},  {36, Confirm, 400, true},
        {37, Close, 400, true},    {38, Close, 400, true},    {39, Close, 400, true},
        {40, Close, 400, true},    {41, Close, 1000, true},   {42, Unlisted, 0, false},
        {45, Unlisted, 0, false},  {46, Close, 2000, false},  {47, Close, 8000, false},
        {48, Unlisted, 0, false},
    };
    // Building one of these kinds leaves SlotpressBusy at 0; every other kind in the table sets it
    // to 1.
    const std::set<int> keepBusyFree = {9, 10, 12, 15, 24};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        // A closed dialog does not clear the flag, so without this line the 1 left by one kind
        // would hide what the next one does.
        SlotpressBusy = 0;
        // Cleared so that kind 26 can be seen to leave the rectangle alone. Otherwise the width of
        // 596 from the kind before it would still be there.
        UiFreshRect = {0, 0, 0, 0};
        const int before = MessageDialog::instanceCount();
        auto *dialog = new MessageDialog(nullptr, c.kind);
        EXPECT_EQ(MessageDialog::instanceCount(), before + 1);
        EXPECT_EQ(SlotpressBusy, keepBusyFree.count(c.kind) ? 0 : 1);
        ASSERT_NE(dialog->label(), nullptr) << "setMessageText must be safe on every kind";
        if (c.kind == 26) {
            EXPECT_EQ(dialog->geometry(), QRect(0, 0, 600, 800));
            EXPECT_EQ(UiFreshMode, 0);
            EXPECT_EQ(UiFreshRect.w, 0) << "a full update sets no rectangle";
            EXPECT_EQ(dialog->label()->geometry(), QRect(0, 0, 600, 800));
        } else {
            // The bar sits at the bottom edge of the 600 x 800 screen: 734 + 66 = 800, with 2
            // pixels free on either side (2 + 596 = 598).
            EXPECT_EQ(dialog->geometry(), QRect(2, 734, 596, 66));
            EXPECT_EQ(UiFreshMode, 1);
            EXPECT_EQ(UiFreshRect.x, 2);
            EXPECT_EQ(UiFreshRect.y, 734);
            EXPECT_EQ(UiFreshRect.w, 596);
            EXPECT_EQ(UiFreshRect.h, 66);
            EXPECT_EQ(dialog->label()->geometry(), QRect(0, 0, 596, 66));
        }
        // A label without a picture gives a null pixmap here, which is how the kinds that show
        // only text are recognised.
        const QPixmap picture = dialog->label()->pixmap(Qt::ReturnByValue);
        const bool hasPicture = !picture.isNull();
        EXPECT_EQ(hasPicture, c.picture);
        if (hasPicture) {
            EXPECT_EQ(picture.size(), c.kind == 26 ? QSize(600, 800) : QSize(596, 66));
        }

        EXPECT_EQ(dialog->closeTimer()->isActive(), c.end == Confirm || c.end == Close);
        if (c.end == Confirm || c.end == Close) {
            // The interval has to be read before start(0) below, which replaces it.
            EXPECT_EQ(dialog->closeTimer()->interval(), c.ms);
            EXPECT_TRUE(dialog->closeTimer()->isSingleShot());
            dialog->show();
            dialog->closeTimer()->start(0); // the kind's time, run out at once
            // Set to a value other than the expected 2, so the check after exec() proves that
            // closing wrote it. The timer fires inside the event loop of exec(), so even the 10000
            // ms kind ends without a wait.
            UiFreshMode = 1;
            EXPECT_EQ(dialog->exec(), c.end == Confirm ? 1 : 0);
            EXPECT_EQ(UiFreshMode, 2);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(SlotpressBusy, keepBusyFree.count(c.kind) ? 0 : 1)
                << "closing leaves it to the caller";
        }
        // Closing only hides the dialog, so the checks above may still use it. The live count
        // drops back here, in the destructor.
        delete dialog;
        EXPECT_EQ(MessageDialog::instanceCount(), before);
    }
}

TEST_F(MessageDialogTest, TheLanguageChoosesThePictureFolder) {
    // A language without pictures of its own shows the English ones: an
    // empty bar would say nothing.
    struct Case {
        // The folder returned for a language and the folder whose picture is shown can differ: 11
        // names the Spanish folder, but the English picture appears. The value 31 is the one that
        // is corrected, to 3, in flag_lang itself.
        int lang;
        const char *folder;
        int after;
        const char *shown;
    } cases[] = {
        {0, ":/image/Simp_Chinese", 0, ":/image/English_Uk"},
        {1, ":/image/Simp_Chinese", 1, ":/image/English_Uk"},
        {3, ":/image/English_Uk", 3, ":/image/English_Uk"},
        {9, ":/image/Russian", 9, ":/image/Russian"},
        {10, ":/image/Russian", 10, ":/image/Russian"},
        {11, ":/image/Spanish", 11, ":/image/English_Uk"},
        {30, ":/image/Turkey", 30, ":/image/English_Uk"},
        {31, ":/image/English_Uk", 3, ":/image/English_Uk"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "flag_lang " << c.lang);
        flag_lang = uint8_t(c.lang);
        EXPECT_EQ(languageImageFolder(), QLatin1String(c.folder));
        EXPECT_EQ(flag_lang, c.after);
        // languageImageFolder() may already have corrected the setting, so the raw value is put
        // back. Otherwise the dialog's own correction would go untested.
        flag_lang = uint8_t(c.lang);
        MessageDialog dialog(nullptr, 21);
        EXPECT_EQ(flag_lang, c.after) << "the correction stays in the setting";
        const QPixmap picture = dialog.label()->pixmap(Qt::ReturnByValue);
        ASSERT_FALSE(picture.isNull());
        const QImage shown = picture.toImage();
        // QImage treats pictures of different formats as unequal even when they look the same, so
        // the file is converted to the format of the shown one.
        EXPECT_EQ(shown,
                  QImage(QLatin1String(c.shown) + "/Nospace.png").convertToFormat(shown.format()));
    }
}

TEST_F(MessageDialogTest, TextReplacesThePictureAndTheBarKeepsItsFrame) {
    // Kind 15 starts with a picture and has no closing timer, so its content can be replaced while
    // it stays up.
    MessageDialog download(nullptr, 15);
    ASSERT_FALSE(download.label()->pixmap(Qt::ReturnByValue).isNull());
    download.setMessageText(QStringLiteral("Downloading ..."));
    EXPECT_EQ(download.label()->text(), QStringLiteral("Downloading ..."));
    // A QLabel holds either a text or a pixmap: setting one drops the other, in both directions.
    EXPECT_TRUE(download.label()->pixmap(Qt::ReturnByValue).isNull());
    download.setMessageImage(QStringLiteral(":/image/English_Uk/loading.png"));
    EXPECT_EQ(download.label()->pixmap(Qt::ReturnByValue).size(), QSize(596, 66));

    // The generic text bar without a text: a white bar inside its frame.
    MessageDialog empty(nullptr, 46);
    EXPECT_EQ(empty.label()->font().pointSize(), 20);
    // grab() renders the widget without showing it, so the frame can be read pixel by pixel.
    const QImage bar = empty.grab().toImage();
    ASSERT_EQ(bar.size(), QSize(596, 66));
    // These points lie on the outer four pixels of the 596 x 66 bar: x up to 3 or from 592, y up
    // to 3 or from 62.
    for (QPoint p : {QPoint(0, 0), QPoint(3, 30), QPoint(300, 1), QPoint(300, 62), QPoint(300, 65),
                     QPoint(592, 30), QPoint(595, 64)}) {
        EXPECT_EQ(messageDialogGrey(bar, p.x(), p.y()), 0) << p.x() << "," << p.y();
    }
    // The first pixels inside the frame, (4, 4) and (591, 61), and one in the middle. Together
    // with the points above they fix the frame at exactly four pixels.
    for (QPoint p : {QPoint(4, 4), QPoint(300, 33), QPoint(591, 61)}) {
        EXPECT_EQ(messageDialogGrey(bar, p.x(), p.y()), 255) << p.x() << "," << p.y();
    }

    MessageDialog format(nullptr, 47);
    EXPECT_EQ(format.label()->font().pointSize(), 24);
    format.setMessageText(QStringLiteral("File System Error! Please Format it."));
    EXPECT_EQ(format.label()->text(), QStringLiteral("File System Error! Please Format it."));

    // The full-screen kind: the picture covers the frame's place.
    MessageDialog usb(nullptr, 26);
    const QImage screen = usb.grab().toImage();
    EXPECT_EQ(screen.size(), QSize(600, 800));
    EXPECT_EQ(screen.pixel(300, 2), QImage(":/image/English_Uk/datatransfer.png").pixel(300, 2));
}

// No dialog is built, so this needs no fixture. It runs the external program identify, which must
// be on the search path, over the files of the source tree.
TEST(MessageDialogPictureTest, EveryNamedPictureAtItsSize) {
    struct Picture {
        const char *name;
        int width, height;
    };
    // These exist once in each language folder, while the pictures of the second table lie
    // directly in the images folder.
    const Picture inFolders[] = {
        {"insert_sd.png", 596, 66},
        {"not_directory.png", 596, 66},
        {"loading.png", 596, 66},
        {"low_power.png", 596, 66},
        {"saving_power.png", 596, 66},
        {"system_busy.png", 596, 66},
        {"format_not_support.png", 596, 66},
        {"file_not_exist.png", 596, 66},
        {"no_bookmarks.png", 596, 66},
        {"copy_image.png", 596, 66},
        {"error_sd.png", 596, 66},
        {"Nospace.png", 596, 66},
        {"datatransfer.png", 600, 800},
        {"bigfile.png", 596, 66},
        {"file_exist.png", 596, 66},
        {"usbstaticconnect.png", 600, 133},
        {"usb_halvorn.png", 596, 134},
        {"format_confirm.png", 596, 134},
    };
    const Picture fixed[] = {
        {"net-connect_c.png", 596, 66},
        {"wifi-set-ok_c.png", 596, 66},
        {"net-connect-fail_c.png", 596, 66},
        {"download.png", 596, 66},
        {"wifimodfail.png", 596, 66},
        {"wifimodok.png", 596, 66},
        {"wifiportfail.png", 596, 66},
        {"wifiportok.png", 596, 66},
        {"wifiessidfail.png", 596, 66},
        {"wifiessidok.png", 596, 66},
        {"wifiipfail.png", 596, 66},
        {"wifiipok.png", 596, 66},
        {"umnoutwifi.png", 596, 66},
        {"wifimod1.png", 596, 66},
        {"wifimod2.png", 596, 66},
        {"wifimod3.png", 596, 66},
        {"autodownok.png", 596, 134},
        {"autodownfail.png", 596, 134},
        {"im_frame.png", 75, 734},
        {"rusUp_frame.png", 75, 734},
        {"return.png", 37, 32},
        {"im_backspace.png", 36, 36},
        {"im_enter.png", 40, 40},
        {"im_space.png", 28, 12},
        {"im_modeMenu.png", 70, 465},
        {"im_candiMenu.png", 70, 668},
        {"im_up.png", 20, 10},
        {"im_down.png", 20, 10},
        {"im_search.png", 450, 37},
        {"im_search_b.png", 450, 37},
    };
    // The source tree's picture folder (not a device path).
    const QString folder = QStringLiteral(QUILLO_SOURCE_DIR "/data") + QStringLiteral("/images/");
    QStringList files;
    QStringList expected;
    // Both lists grow in step, so that index i means the same picture in each: 2 x 18 from the
    // folders plus 30 fixed ones make 66 entries such as "596 66 Gray".
    for (const char *language : {"English_Uk/", "Russian/"}) {
        for (const Picture &p : inFolders) {
            files << folder + QLatin1String(language) + QLatin1String(p.name);
            expected << QStringLiteral("%1 %2 Gray").arg(p.width).arg(p.height);
        }
    }
    for (const Picture &p : fixed) {
        files << folder + QLatin1String(p.name);
        expected << QStringLiteral("%1 %2 Gray").arg(p.width).arg(p.height);
    }
    QProcess identify;
    // One process handles all files. QProcess uses no shell, so the format needs no quoting, and
    // identify itself turns the backslash and n into a line break after each picture.
    identify.start(
        QStringLiteral("identify"),
        QStringList{QStringLiteral("-format"), QStringLiteral("%w %h %[colorspace]\\n")} + files);
    // This is false both when the program cannot be started and when it has not finished within 30
    // seconds.
    ASSERT_TRUE(identify.waitForFinished(30000));
    ASSERT_EQ(identify.exitCode(), 0) << identify.readAllStandardError().toStdString();
    const QStringList seen = QString::fromUtf8(identify.readAllStandardOutput())
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for each file is required before the lists are compared by index. A missing line
    // would shift all later ones and run past the end of seen.
    ASSERT_EQ(seen.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(seen.at(i), expected.at(i)) << files.at(i).toStdString();
    }
}
