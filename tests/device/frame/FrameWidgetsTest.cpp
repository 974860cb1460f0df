// The frame's small widgets and dialogs: the two-line row cell, the white
// clearing dialog and the self-closing message box; and the board control
// operations as the simulated board logs them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoardControl.h"
#include "CloseEbookDialog.h"
#include "DeviceControl.h"
#include "DeviceFont.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileLabel.h"
#include "FrameClock.h"
#include "MWDialog.h"
#include "MainTimer.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"

TEST(FrameWidgets, ARowCellHasAnEmptyCaptionAndDetailLineOverlappingByThreeRows) {
    QWidget row;
    FileLabel cell(&row);
    cell.setGeometry(65, 83, 365, 48);
    EXPECT_TRUE(cell.captionLabel->text().isEmpty());
    EXPECT_TRUE(cell.detailLabel->text().isEmpty());
    // The caption covers rows 0 to 28 and the detail line starts at row 26, so rows 26, 27 and 28
    // belong to both.
    EXPECT_EQ(QRect(0, 0, 365, 29), cell.captionLabel->geometry());
    EXPECT_EQ(QRect(0, 26, 365, 24), cell.detailLabel->geometry());
    EXPECT_EQ(18, cell.captionLabel->font().pointSize());
    EXPECT_EQ(16, cell.detailLabel->font().pointSize());
    EXPECT_EQ(DefaultFontFamily, cell.detailLabel->font().family());
    // In a 48-pixel cell the detail line loses its last two rows.
    EXPECT_EQ(2, cell.detailLabel->geometry().bottom() + 1 - cell.height());
}

TEST(FrameWidgets, TheClearingDialogIsWhiteFullScreenAndAcceptsItselfAfter1200Ms) {
    // Ten times faster, so the dialog's 1200 ms pass in about 120. The scale holds for the whole
    // program and is put back at the end.
    FrameClock::setTimeScale(10.0);
    // Both globals start with values other than the expected ones, so the checks below show that
    // the constructor wrote them.
    SlotpressBusy = 1;
    UiFreshMode = 2;
    QElapsedTimer clock;
    // Started before the dialog exists, so the measured time cannot be shorter than the dialog's
    // own.
    clock.start();
    CloseEbookDialog dialog;
    EXPECT_EQ(0, SlotpressBusy) << "keys are not blocked by it";
    EXPECT_EQ(0, UiFreshMode) << "shown with a full update";
    EXPECT_EQ(QRect(0, 0, 600, 800), dialog.geometry());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    const QImage grab = dialog.grab().toImage();
    EXPECT_EQ(QColor(Qt::white).rgb(), grab.pixel(0, 0));
    EXPECT_EQ(QColor(Qt::white).rgb(), grab.pixel(599, 799));
    // Nobody answers the dialog here: exec() returns because the dialog accepts itself.
    EXPECT_EQ(QDialog::Accepted, dialog.exec());
    // The 5 ms allow for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), FrameClock::scaled(CloseEbookDialog::ShowMilliseconds) - 5);
    EXPECT_LT(clock.elapsed(), 1200) << "the frame clock's scale applies";
    FrameClock::setTimeScale(1.0);
}

TEST(FrameWidgets, TheMessageBoxClosesAtTheNextPass) {
    UiFreshMode = 0;
    MWDialog box;
    EXPECT_EQ(2, UiFreshMode);
    box.show();
    EXPECT_TRUE(box.isVisible());
    QElapsedTimer clock;
    clock.start();
    // The box needs a running event loop to close; the 2 second limit turns a box that stays open
    // into a failed check instead of a hang.
    while (box.isVisible() && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_FALSE(box.isVisible());
}

TEST(FrameWidgets, BoardControlSendsEachSwitchOnceAndAsksTheNodeOnlyWhenOpen) {
    const std::string saved = DeviceRoot::root();
    const std::string folder = ScratchFolder::make("frame-widgets-board");
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    DeviceRoot::setRoot(folder);
    std::filesystem::create_directories(folder + "/var/log");
    SimulatedBoard::apply("sd in");
    // Drops whatever the preparation logged, so the list below starts with this test's own calls.
    // With the error code argument a missing log does not throw.
    std::filesystem::remove(SimulatedBoard::deviceLog(), error);
    BoardControl::reset();

    // Before the loader opens the node a state request answers nothing.
    EXPECT_EQ(-1, BoardControl::state(DeviceControl::SdDetect, -1));
    BoardControl::openNode();
    EXPECT_EQ(1, BoardControl::state(DeviceControl::SdDetect, -1));

    BoardControl::soundCodecOff(); // off already: nothing
    BoardControl::soundCodecOn();
    BoardControl::soundCodecOn(); // on already: nothing
    EXPECT_TRUE(BoardControl::soundCodecIsOn());
    BoardControl::soundCodecOff();
    BoardControl::setPviMode(0);
    BoardControl::cardReaderOff();
    BoardControl::udiskPowerOff();

    std::vector<std::string> lines;
    std::ifstream log(SimulatedBoard::deviceLog());
    for (std::string line; std::getline(log, line);) {
        // Queries are left out, and of the other lines just the call and its arguments are kept,
        // so results and other fields do not enter the comparison.
        if (line.find("\"query\"") == std::string::npos) {
            const auto call = line.find("\"call\"");
            lines.push_back(line.substr(call, line.find("\"result\"") - call));
        }
    }
    // Switching on sends 106 and 107 and then loads the module; switching off undoes this in
    // reverse, module first. The last three lines come from the three calls after the codec, in
    // their order. The repeated on and the first off add no line.
    const std::vector<std::string> expected = {
        R"("call":"send","args":[106,1],)",
        R"("call":"send","args":[107,1],)",
        R"("call":"insmod","args":["/lib/modules/snd_soc_codec.ko"],)",
        R"("call":"rmmod","args":["snd_soc_codec"],)",
        R"("call":"send","args":[107,0],)",
        R"("call":"send","args":[106,0],)",
        R"("call":"send","args":[128,0],)",
        R"("call":"send","args":[123,0],)",
        R"("call":"send","args":[120,0],)",
    };
    EXPECT_EQ(expected, lines);
    // Forgets this board's node and switch states while its root is still set, so the next test
    // does not start with them.
    BoardControl::reset();
    DeviceRoot::setRoot(saved);
    std::filesystem::remove_all(folder, error);
}
