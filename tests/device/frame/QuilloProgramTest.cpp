// The program quillo on the "eink" platform with the simulated board, as a
// script drives it: boot to home, a key opening a screen and back, and the
// power key ending the run with the power-off's exit code.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "DeviceLogCalls.h"
#include "DeviceRoot.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"

namespace {

namespace quilloProgramTestFs = std::filesystem;

// The panel lines of the device log ("full 0,0,600,800").
std::vector<std::string> quilloProgramTestPanel(const std::string &logPath) {
    return deviceLogCalls(logPath, "panel");
}

// Waits until the panel has made more than count updates, the last one full.
bool quilloProgramTestWaitFull(const std::string &logPath, size_t count) {
    for (int k = 0; k < 600; ++k) {
        const std::vector<std::string> panel = quilloProgramTestPanel(logPath);
        if (panel.size() > count && panel.back().rfind("full", 0) == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool quilloProgramTestWrite(const std::string &fifo, const std::string &bytes) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ::close(fd);
    return ok;
}

} // namespace

TEST(QuilloProgram, BootsToHomeOpensAScreenReturnsAndPowersOff) {
    const std::string root = ScratchFolder::make("quillo-program-root");
    quilloProgramTestFs::remove_all(root);
    const std::string saved = DeviceRoot::root();
    DeviceRoot::setRoot(root);
    quilloProgramTestFs::create_directories(DeviceRoot::dataEtc());
    quilloProgramTestFs::create_directories(DeviceRoot::sdCard());
    quilloProgramTestFs::create_directories(root + "/frames");
    quilloProgramTestFs::create_directories(
        quilloProgramTestFs::path(SimulatedBoard::deviceLog()).parent_path());
    SimulatedBoard::writeState("battery", "780");
    SimulatedBoard::apply("sd in");
    const std::string buttons = DeviceRoot::deviceNode("buttons");
    const std::string control = SimulatedBoard::controlFifo();
    const std::string log = SimulatedBoard::deviceLog();
    DeviceRoot::setRoot(saved);

    QProcess quillo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLO_ROOT"), QString::fromStdString(root));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("eink"));
    environment.insert(QStringLiteral("QUILLO_EINK_FRAMES"),
                       QString::fromStdString(root + "/frames"));
    environment.insert(QStringLiteral("QUILLO_TIME_SCALE"), QStringLiteral("20"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    quillo.setProcessEnvironment(environment);
    quillo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quillo.setStandardOutputFile(QProcess::nullDevice());
    quillo.start(QStringLiteral(QUILLO_BINARY_DIR "/device/program/quillo"), QStringList());
    ASSERT_TRUE(quillo.waitForStarted(10000));

    // Boot: the loading animation as partial updates of its strip, then
    // home in full.
    ASSERT_TRUE(quilloProgramTestWaitFull(log, 0));
    std::vector<std::string> panel = quilloProgramTestPanel(log);
    ASSERT_GE(panel.size(), 2u);
    for (size_t k = 0; k + 1 < panel.size(); ++k) {
        EXPECT_EQ("partial 160,716,280,24", panel[k]) << k;
    }
    EXPECT_EQ("full 0,0,600,800", panel.back());

    // Key 5 opens the books stand-in, key 11 brings home back: each a full
    // update.
    for (const char *press : {"\x05\x85", "\x0b\x8b"}) {
        const size_t before = quilloProgramTestPanel(log).size();
        ASSERT_TRUE(quilloProgramTestWrite(buttons, press));
        EXPECT_TRUE(quilloProgramTestWaitFull(log, before)) << int(press[0]);
    }
    const std::vector<std::string> frames = [&] {
        std::vector<std::string> names;
        for (const auto &entry : quilloProgramTestFs::directory_iterator(root + "/frames")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }();
    EXPECT_GE(frames.size(), panel.size() + 2);

    // The power key: off at once, with the power-off's exit code.
    ASSERT_TRUE(quilloProgramTestWrite(control, "power\n"));
    ASSERT_TRUE(quillo.waitForFinished(30000));
    EXPECT_EQ(90, quillo.exitCode());
    quilloProgramTestFs::remove_all(root);
}
