#include "EinkTestSupport.h"

#include "BoundedProgram.h"
#include "BoundedWork.h"
#include "DeviceRoot.h"
#include "OrvButtonsHandler.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QPair>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A full-screen window that keeps the key events it gets.
class KeyRecorder : public PatternWidget {
public:
    struct Key {
        QEvent::Type type;
        int key;
        bool autoRepeat;
        QString text;
        Qt::KeyboardModifiers modifiers;
        uint8_t keyDownFlag; // as the handler saw it
    };
    QList<Key> keys;

protected:
    void keyPressEvent(QKeyEvent *e) override { record(e); }
    void keyReleaseEvent(QKeyEvent *e) override { record(e); }

private:
    void record(QKeyEvent *e) {
        keys << Key{e->type(), e->key(), e->isAutoRepeat(), e->text(), e->modifiers(), KeyDownFlag};
        e->accept();
    }
};

class OrvButtonsHandlerTest : public EinkFixture {
protected:
    void SetUp() override {
        EinkFixture::SetUp();
        handler = EinkIntegration::instance()->buttons();
        ASSERT_NE(handler, nullptr);
        ASSERT_TRUE(handler->isOpen());
        writer = ::open(QFile::encodeName(handler->device()).constData(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        recorder.setGeometry(0, 0, EinkScreen::Width, EinkScreen::Height);
        recorder.setFocusPolicy(Qt::StrongFocus);
        recorder.show();
        recorder.setFocus();
        ASSERT_TRUE(waitShown(recorder));
        simulator()->clearLogs();
    }

    void TearDown() override {
        if (writer >= 0) {
            ::close(writer);
        }
        EinkFixture::TearDown();
    }

    // Writes key bytes into the button FIFO and waits until the driver has
    // read and acknowledged them all.
    void press(const QByteArray &bytes) {
        const int before = handler->acknowledged();
        ASSERT_EQ(::write(writer, bytes.constData(), size_t(bytes.size())), bytes.size());
        ASSERT_TRUE(waitFor([&] { return handler->acknowledged() == before + bytes.size(); }));
    }

    OrvButtonsHandler *handler = nullptr;
    int writer = -1;
    KeyRecorder recorder;
};

TEST_F(OrvButtonsHandlerTest, ButtonBytesBecomeDeviceKeysAndGlobals) {
    enum Push { NoPush, PartialPush, FullPush };
    struct Case {
        int byte;
        int calpageBusy;
        int freshMode;
        QEvent::Type type; // QEvent::None: no key event
        int key;
        int pageKey;  // calpageKeyFlag afterwards
        int keyDown;  // KeyDownFlag afterwards
        int powerOff; // AutopoweroffType afterwards (starts at 7)
        Push push;
    } cases[] = {
        {14, 0, 1, QEvent::KeyPress, 14, 0, 1, 7, NoPush},
        {142, 0, 1, QEvent::KeyRelease, 14, 0, 0, 0, NoPush},
        {2, 0, 0, QEvent::KeyPress, 2, 0, 1, 7, NoPush},
        {17, 0, 0, QEvent::KeyPress, 17, 0, 1, 7, NoPush},
        {145, 0, 0, QEvent::KeyRelease, 17, 0, 0, 0, NoPush},
        // While pages are counted: page-key requests on the press, pushes on
        // the release, which leaves the request as it stands (the -1 the case
        // starts with): the count uses a turn up itself, and a release
        // recording it again would turn twice.
        {14, 1, 1, QEvent::KeyPress, 14, 2, 1, 7, NoPush},
        {15, 1, 1, QEvent::KeyPress, 15, 3, 1, 7, NoPush},
        {10, 1, 1, QEvent::KeyPress, 10, 5, 1, 7, NoPush},
        {4, 1, 1, QEvent::KeyPress, 4, 4, 1, 7, NoPush},
        {2, 1, 1, QEvent::KeyPress, 2, 1, 1, 7, NoPush},
        {142, 1, 1, QEvent::KeyRelease, 14, -1, 0, 0, PartialPush},
        {139, 1, 1, QEvent::KeyRelease, 11, -1, 0, 0, NoPush},
        {130, 1, 0, QEvent::KeyRelease, 2, -1, 0, 0, NoPush},
        {138, 1, 0, QEvent::KeyRelease, 10, -1, 0, 0, FullPush},
        {143, 1, 0, QEvent::KeyRelease, 15, -1, 0, 0, FullPush},
        {132, 1, 2, QEvent::KeyRelease, 4, -1, 0, 0, PartialPush},
        {135, 1, 200, QEvent::KeyRelease, 7, -1, 0, 0, PartialPush},
        {7, 1, 1, QEvent::KeyPress, 7, 0, 1, 7, NoPush},
        {11, 1, 1, QEvent::KeyPress, 11, 1, 1, 7, NoPush},
        // CalpageBusy other than 1 counts as not counting.
        {142, 2, 1, QEvent::KeyRelease, 14, 0, 0, 0, NoPush},
        // Bytes that are no button.
        {18, 1, 1, QEvent::None, 0, 0, 0, 7, NoPush},
        {128, 1, 1, QEvent::None, 0, 0, 0, 7, NoPush},
        {129, 1, 1, QEvent::None, 0, 0, 0, 7, NoPush},
        {146, 1, 1, QEvent::None, 0, 0, 0, 7, NoPush},
        {0, 0, 1, QEvent::None, 0, 0, 0, 7, NoPush},
        {1, 0, 1, QEvent::None, 0, 0, 0, 7, NoPush},
        {255, 0, 1, QEvent::None, 0, 0, 0, 7, NoPush},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << c.byte << " calpage " << c.calpageBusy
                                        << " mode " << c.freshMode);
        recorder.keys.clear();
        simulator()->clearLogs();
        CalpageBusy = c.calpageBusy;
        UiFreshMode = uint8_t(c.freshMode);
        calpageKeyFlag = -1;
        KeyDownFlag = 0;
        AutopoweroffType = 7;
        UiNeedDelayFresh = 0;
        press(QByteArray(1, char(c.byte)));

        if (c.type == QEvent::None) {
            EXPECT_TRUE(recorder.keys.isEmpty());
        } else {
            ASSERT_EQ(recorder.keys.size(), 1);
            const KeyRecorder::Key &k = recorder.keys.first();
            EXPECT_EQ(k.type, c.type);
            EXPECT_EQ(k.key, c.key);
            EXPECT_FALSE(k.autoRepeat);
            EXPECT_TRUE(k.text.isEmpty());
            EXPECT_EQ(k.modifiers, Qt::NoModifier);
            // The press is flagged before the screens see it.
            EXPECT_EQ(k.keyDownFlag, c.type == QEvent::KeyPress ? 1 : 0);
        }
        EXPECT_EQ(calpageKeyFlag, c.pageKey);
        EXPECT_EQ(KeyDownFlag, c.keyDown);
        EXPECT_EQ(AutopoweroffType, c.powerOff);
        EXPECT_EQ(UiNeedDelayFresh, 1);
        const QVector<EinkSimulator::Update> &updates = simulator()->updates();
        if (c.push == NoPush) {
            EXPECT_TRUE(updates.isEmpty());
        } else {
            ASSERT_EQ(updates.size(), 1);
            EXPECT_EQ(updates.first().isFull(), c.push == FullPush);
            EXPECT_EQ(updates.first().area, QRect(0, 0, 600, 800));
        }
    }
    CalpageBusy = 0;
}

TEST_F(OrvButtonsHandlerTest, BytesWrittenTogetherArriveInOrder) {
    press(QByteArray("\x0e\x8e\x12\x0f\x8f", 5));
    ASSERT_EQ(recorder.keys.size(), 4);
    const QEvent::Type types[] = {QEvent::KeyPress, QEvent::KeyRelease, QEvent::KeyPress,
                                  QEvent::KeyRelease};
    const int keys[] = {14, 14, 15, 15};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.keys[i].type, types[i]) << i;
        EXPECT_EQ(recorder.keys[i].key, keys[i]) << i;
    }
}

// A modal dialog that keeps the keys it gets and ends on a release; the
// bytes it is given are pressed the moment it shows.
class KeyDialog : public QDialog {
public:
    QList<QPair<QEvent::Type, int>> keys;
    std::function<void()> pressOnShow;

protected:
    void showEvent(QShowEvent *e) override {
        QDialog::showEvent(e);
        if (pressOnShow) {
            pressOnShow();
        }
    }
    void keyPressEvent(QKeyEvent *e) override { keys << qMakePair(e->type(), e->key()); }
    void keyReleaseEvent(QKeyEvent *e) override {
        keys << qMakePair(e->type(), e->key());
        accept();
    }
};

TEST_F(OrvButtonsHandlerTest, KeyPressedAsTheWindowsChangeReachesTheWindowShownLast) {
    enum Change { Shown, ShownModal, TopClosed };
    const struct Case {
        const char *name;
        Change change;
    } cases[] = {
        {"a window shown", Shown},
        {"a dialog run modally", ShownModal},
        {"the window on top closed", TopClosed},
    };
    const QByteArray key("\x0e\x8e", 2);
    const QList<QPair<QEvent::Type, int>> pressAndRelease = {{QEvent::KeyPress, 14},
                                                             {QEvent::KeyRelease, 14}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.keys.clear();
        recorder.activateWindow();
        ASSERT_TRUE(
            waitFor([&] { return QGuiApplication::focusWindow() == recorder.windowHandle(); }));
        const int before = handler->acknowledged();
        if (c.change == ShownModal) {
            KeyDialog dialog;
            dialog.setGeometry(100, 300, 400, 200);
            dialog.pressOnShow = [&] {
                ASSERT_EQ(::write(writer, key.constData(), size_t(key.size())), key.size());
            };
            // A key lost on the way leaves the dialog standing: it goes in time.
            QTimer::singleShot(2000, &dialog, &QDialog::reject);
            dialog.exec();
            EXPECT_EQ(dialog.keys, pressAndRelease);
            ASSERT_TRUE(waitFor([&] { return handler->acknowledged() == before + key.size(); }));
            EXPECT_TRUE(recorder.keys.isEmpty());
            continue;
        }
        KeyRecorder top;
        top.setGeometry(0, 0, EinkScreen::Width, EinkScreen::Height);
        top.setFocusPolicy(Qt::StrongFocus);
        top.show();
        if (c.change == TopClosed) {
            ASSERT_TRUE(
                waitFor([&] { return QGuiApplication::focusWindow() == top.windowHandle(); }));
            top.hide();
        }
        press(key);
        const auto received = [](const KeyRecorder &window) {
            QList<QPair<QEvent::Type, int>> keys;
            for (const KeyRecorder::Key &k : window.keys) {
                keys << qMakePair(k.type, k.key);
            }
            return keys;
        };
        EXPECT_EQ(received(c.change == Shown ? top : recorder), pressAndRelease);
        EXPECT_TRUE((c.change == Shown ? recorder : top).keys.isEmpty());
    }
}

TEST_F(OrvButtonsHandlerTest, KeyHandlerRepaintReachesThePanelOnce) {
    // A screen that repaints on a key gets one update at the end of the pass.
    class Pager : public PatternWidget {
    protected:
        void keyPressEvent(QKeyEvent *e) override {
            if (e->key() == 14) {
                UiFreshMode = 2;
                ++shade;
                update();
            }
        }
    } pager;
    pager.setGeometry(0, 0, EinkScreen::Width, EinkScreen::Height);
    pager.show();
    pager.setFocus();
    ASSERT_TRUE(waitShown(pager));
    simulator()->clearLogs();
    press(QByteArray("\x0e\x8e", 2));
    settle();
    ASSERT_EQ(simulator()->updates().size(), 1);
    EXPECT_FALSE(simulator()->updates().first().isFull());
    EXPECT_EQ(simulator()->panel(), einkScreen()->image());
}

TEST_F(OrvButtonsHandlerTest, DriverReadsTheDeviceRootsButtonNode) {
    EXPECT_EQ(handler->device().toStdString(), DeviceRoot::deviceNode("buttons"));
    EXPECT_EQ(OrvButtonsHandler::pageKeyRequest(2), 1);
    EXPECT_EQ(OrvButtonsHandler::pageKeyRequest(3), 0);
}

// Work that holds up the GUI thread (a helper drawing a picture, a page
// rendered in the program) meets the buttons the platform installed: a
// press stops it within a quarter of a second, a release alone does not,
// and neither does a press where the work was not to stop for one. Every
// key then reaches the window as it was pressed, once, in its order.
TEST_F(OrvButtonsHandlerTest, PressStopsWorkOnTheGuiThreadAndReachesTheWindowAfter) {
    using Clock = std::chrono::steady_clock;
    enum Work { Helper, InProcess };
    const struct Case {
        const char *what;
        Work work;
        QByteArray bytes;
        bool stopOnPress;
        bool stopped; // by the key, not by the work's time
    } cases[] = {
        {"a helper, back pressed", Helper, QByteArray("\x0b\x8b", 2), true, true},
        {"a helper, a page key and the next", Helper, QByteArray("\x0e\x8e\x0f\x8f", 4), true,
         true},
        {"a helper, a release alone", Helper, QByteArray("\x8b", 1), true, false},
        {"a helper not to be stopped", Helper, QByteArray("\x0b\x8b", 2), false, false},
        {"in the program, back pressed", InProcess, QByteArray("\x0b\x8b", 2), true, true},
        {"in the program, a release alone", InProcess, QByteArray("\x8b", 1), true, false},
    };
    // The work's own time, when the key does not stop it.
    constexpr int WorkMs = 1200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        recorder.keys.clear();
        const int before = handler->acknowledged();
        std::atomic<Clock::time_point> written{Clock::time_point()};
        std::thread presser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            written.store(Clock::now());
            EXPECT_EQ(::write(writer, c.bytes.constData(), size_t(c.bytes.size())), c.bytes.size());
        });
        bool byKey = false;
        if (c.work == Helper) {
            BoundedProgram::Limits limits;
            limits.processorSeconds = 5;
            limits.wallMilliseconds = WorkMs;
            limits.outputBytes = 64;
            limits.stopOnPress = c.stopOnPress;
            std::string output;
            const BoundedProgram::Outcome outcome =
                BoundedProgram::run({"/bin/sleep", "30"}, std::string(), limits, output);
            byKey = outcome == BoundedProgram::Outcome::Interrupted;
            EXPECT_EQ(outcome, c.stopped ? BoundedProgram::Outcome::Interrupted
                                         : BoundedProgram::Outcome::Overran);
        } else {
            int abort = 0;
            BoundedWatch watch(WorkMs, &abort);
            while (__atomic_load_n(&abort, __ATOMIC_SEQ_CST) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            byKey = watch.pressed();
            EXPECT_EQ(watch.pressed(), c.stopped);
            EXPECT_EQ(watch.timedOut(), !c.stopped);
        }
        const Clock::time_point stopped = Clock::now();
        presser.join();
        if (byKey) {
            EXPECT_LT(
                std::chrono::duration_cast<std::chrono::milliseconds>(stopped - written.load())
                    .count(),
                250);
        }
        // Nothing reached the window while the work held the thread.
        EXPECT_TRUE(recorder.keys.isEmpty());
        ASSERT_TRUE(waitFor([&] { return handler->acknowledged() == before + c.bytes.size(); }));
        settle();
        ASSERT_EQ(recorder.keys.size(), c.bytes.size());
        for (int i = 0; i < c.bytes.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(c.bytes[i]);
            EXPECT_EQ(recorder.keys[i].type, byte < 128 ? QEvent::KeyPress : QEvent::KeyRelease)
                << i;
            EXPECT_EQ(recorder.keys[i].key, byte < 128 ? byte : byte - 128) << i;
        }
    }
}

// A press that stopped work and waits to be handed on stops the work that
// follows before the event loop runs (a page's second picture, drawn
// after its first was stopped) at once, helper or not; the key then
// reaches the window once.
TEST_F(OrvButtonsHandlerTest, PressNotYetAnsweredStopsTheWorkThatFollows) {
    int abort = 0;
    {
        BoundedWatch first(10000, &abort);
        ASSERT_EQ(::write(writer, "\x0b\x8b", 2), 2);
        for (int i = 0; i < 2000 && __atomic_load_n(&abort, __ATOMIC_SEQ_CST) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(first.pressed());
    }
    const auto started = std::chrono::steady_clock::now();
    BoundedProgram::Limits limits;
    limits.wallMilliseconds = 3000;
    limits.outputBytes = 64;
    limits.stopOnPress = true;
    std::string output;
    EXPECT_EQ(BoundedProgram::run({"/bin/sleep", "30"}, std::string(), limits, output),
              BoundedProgram::Outcome::Interrupted);
    abort = 0;
    {
        BoundedWatch second(3000, &abort);
        while (__atomic_load_n(&abort, __ATOMIC_SEQ_CST) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(second.pressed());
    }
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - started)
                  .count(),
              250);
    EXPECT_TRUE(recorder.keys.isEmpty());
    settle();
    ASSERT_EQ(recorder.keys.size(), 2);
    EXPECT_EQ(recorder.keys[0].type, QEvent::KeyPress);
    EXPECT_EQ(recorder.keys[0].key, 11);
    EXPECT_EQ(recorder.keys[1].type, QEvent::KeyRelease);
    // Handed on, the press stops nothing more.
    abort = 0;
    {
        BoundedWatch after(300, &abort);
        while (__atomic_load_n(&abort, __ATOMIC_SEQ_CST) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(after.pressed());
        EXPECT_TRUE(after.timedOut());
    }
}

// Work that cannot stop for a key (a book read up to the page it opens at)
// takes the bytes that wait and answers each press among them: the presses
// it took are named once, in their order, releases never, and all of them
// reach the window in their order once the event loop runs.
TEST_F(OrvButtonsHandlerTest, PressesTakenByWorkAreNamedOnceAndReachTheWindowAfter) {
    ASSERT_EQ(::write(writer, "\x0e\x8e\x0b", 3), 3);
    std::vector<int> taken;
    for (int i = 0; i < 2000 && taken.size() < 2; ++i) {
        const std::vector<int> more = BoundedWork::takePresses();
        taken.insert(taken.end(), more.begin(), more.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(taken, (std::vector<int>{14, 11}));
    // Still held, they are not named again; a release taken later is not a
    // press.
    ASSERT_EQ(::write(writer, "\x8b", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(BoundedWork::takePresses().empty());
    EXPECT_TRUE(recorder.keys.isEmpty());
    settle();
    ASSERT_EQ(recorder.keys.size(), 4);
    const int keys[] = {14, 14, 11, 11};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.keys[i].type, i % 2 == 0 ? QEvent::KeyPress : QEvent::KeyRelease) << i;
        EXPECT_EQ(recorder.keys[i].key, keys[i]) << i;
    }
}

// A second driver, of another node, made and gone while the platform's
// runs, leaves the platform's buttons stopping the work as before.
TEST_F(OrvButtonsHandlerTest, DriverMadeAndGoneLeavesThePlatformsButtonsStoppingWork) {
    const std::string other = einkTestRoot() + "/other-buttons";
    ::unlink(other.c_str());
    ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
    {
        OrvButtonsHandler second(QString::fromStdString(other));
        ASSERT_TRUE(second.isOpen());
    }
    ::unlink(other.c_str());
    EXPECT_EQ(BoundedWork::buttonDescriptor(), handler->descriptor());
    int abort = 0;
    {
        BoundedWatch watch(3000, &abort);
        ASSERT_EQ(::write(writer, "\x0e\x8e", 2), 2);
        while (__atomic_load_n(&abort, __ATOMIC_SEQ_CST) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(watch.pressed());
    }
    settle();
    ASSERT_EQ(recorder.keys.size(), 2);
    EXPECT_EQ(recorder.keys[0].key, 14);
}

// The published descriptor, outside the running platform's own driver.
class ButtonDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = DeviceRoot::root();
        std::string pattern = einkTestRoot() + "/pubXXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ASSERT_EQ(::mkdir((root + "/tmp").c_str(), 0755), 0);
        fifo = root + "/buttons";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        DeviceRoot::setRoot(root);
        folder = root + "/tmp/quillo-" + std::to_string(::getuid());
    }
    void TearDown() override { DeviceRoot::setRoot(savedRoot); }

    static QByteArray contents(const std::string &path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::string savedRoot, root, fifo, folder;
};

TEST_F(ButtonDescriptorTest, DescriptorGoesToAPrivateFreshFile) {
    // Links planted where the old fixed name and the new name would be.
    const std::string victim = root + "/victim";
    {
        QFile f(QString::fromStdString(victim));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    ASSERT_EQ(::symlink(victim.c_str(), (root + "/tmp/key_fd").c_str()), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(victim.c_str(), (folder + "/key_fd").c_str()), 0);

    OrvButtonsHandler buttons(QString::fromStdString(fifo));
    ASSERT_TRUE(buttons.isOpen());
    EXPECT_EQ(contents(victim), QByteArray("keep"));

    struct stat st;
    ASSERT_EQ(::lstat((folder + "/key_fd").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QByteArray bytes = contents(folder + "/key_fd");
    ASSERT_EQ(bytes.size(), int(sizeof(int)));
    int fd = -2;
    std::memcpy(&fd, bytes.constData(), sizeof fd);
    EXPECT_EQ(fd, buttons.descriptor());
    EXPECT_EQ(buttons.publishDescriptor().toStdString(), folder + "/key_fd");
}

TEST_F(ButtonDescriptorTest, FolderOthersCanEnterIsNotUsed) {
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    MessageCapture messages;
    OrvButtonsHandler buttons(QString::fromStdString(fifo));
    EXPECT_TRUE(buttons.publishDescriptor().isEmpty());
    EXPECT_TRUE(contents(folder + "/key_fd").isEmpty());
    EXPECT_TRUE(messages.contains("not a private folder"));
}

TEST_F(ButtonDescriptorTest, FolderThatIsALinkIsNotFollowed) {
    const std::string elsewhere = root + "/elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), folder.c_str()), 0);
    MessageCapture messages;
    OrvButtonsHandler buttons(QString::fromStdString(fifo));
    EXPECT_TRUE(buttons.publishDescriptor().isEmpty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(elsewhere + "/key_fd")));
}

TEST_F(ButtonDescriptorTest, MissingDeviceLeavesNoButtons) {
    MessageCapture messages;
    OrvButtonsHandler buttons(QString::fromStdString(root + "/no-buttons"));
    EXPECT_FALSE(buttons.isOpen());
    EXPECT_TRUE(messages.contains("Cannot open"));
    const QByteArray bytes = contents(folder + "/key_fd");
    ASSERT_EQ(bytes.size(), int(sizeof(int)));
    int fd = 0;
    std::memcpy(&fd, bytes.constData(), sizeof fd);
    EXPECT_EQ(fd, -1);
    // The default device is the root's button node.
    OrvButtonsHandler byDefault;
    EXPECT_EQ(byDefault.device().toStdString(), root + "/dev/buttons");
}

} // namespace
