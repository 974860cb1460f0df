#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApplicationTestSupport.h"
#include "EinkGlobals.h"
#include "KXLogger.h"
#include "KXView.h"

namespace {

// What the reading window, the reading application and the plain-text
// reader show the dispatch, as plain cells the tests set.
struct DeviceState {
    bool windowOpen = true;
    int handleMode = 0;
    int contentsPage = 0;
    int contentsEntry = -1;
    int menuLevel = 0;
    int mode = 1;
    int modelEntries = 0;
    int plainTextEntries = 0;
    std::vector<int> shownLevels;
    std::vector<int> messages;
    int freshModeAtRun = -1;
};

DeviceState device;

int *handleModeField() {
    return device.windowOpen ? &device.handleMode : nullptr;
}
int *contentsPageField() {
    return device.windowOpen ? &device.contentsPage : nullptr;
}
int *contentsEntryField() {
    return device.windowOpen ? &device.contentsEntry : nullptr;
}
void showMenuLevel(int level) {
    device.shownLevels.push_back(level);
}
// The device's message dialog asks for a refresh of its bar (mode 1) when
// it is built; the mode in force when it runs is the one the panel gets.
void showMessageDialog(int kind, void (*built)()) {
    UiFreshMode = 1;
    built();
    device.messages.push_back(kind);
    device.freshModeAtRun = UiFreshMode;
}
int applicationMode() {
    return device.mode;
}
int contentsViewEntryCount() {
    return device.modelEntries;
}

void installDeviceHooks() {
    KXApplicationHooks &hooks = KXApplicationHooks::installed();
    hooks.handleMode = handleModeField;
    hooks.contentsPage = contentsPageField;
    hooks.contentsEntry = contentsEntryField;
    hooks.menuLevel = &device.menuLevel;
    hooks.showMenuLevel = showMenuLevel;
    hooks.showMessageDialog = showMessageDialog;
    hooks.contentsViewEntryCount = contentsViewEntryCount;
    hooks.plainTextContentsCount = &device.plainTextEntries;
    KXViewHooks::installed().applicationMode = applicationMode;
}

// Records its id in the run log when it runs.
class RecordingAction : public KXApplication::Action {
public:
    RecordingAction(std::vector<std::string> &log, const std::string &id, int *deaths = nullptr)
        : myLog(log), myId(id), myDeaths(deaths) {}
    ~RecordingAction() override {
        if (myDeaths != nullptr) {
            ++*myDeaths;
        }
    }
    bool isEnabled() const override { return enabled; }
    void run() override { myLog.push_back(myId); }

    bool enabled = true;

private:
    std::vector<std::string> &myLog;
    const std::string myId;
    int *myDeaths;
};

const char *const ReaderActionIds[] = {
    "pageForward",  "pageBackward", "toc",      "search",       "gotoPageNumber", "rotate",
    "increaseFont", "quit",         "findNext", "findPrevious", "nextTOCSection",
};

class KXApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        device = DeviceState();
        installDeviceHooks();
        myApplication = new KXApplication("TestApp");
        for (const char *id : ReaderActionIds) {
            auto *action = new RecordingAction(myRuns, id);
            myActions[id] = action;
            myApplication->addAction(id, KXSharedPtr<KXApplication::Action>(action));
        }
    }

    // The reading window's step: it stores the code, then hands it over.
    void press(int code) {
        device.handleMode = code;
        myApplication->doActionByDeviceKey(code);
    }

    EngineTestEnvironment myEnvironment;
    KXApplication *myApplication = nullptr;
    std::map<std::string, RecordingAction *> myActions;
    std::vector<std::string> myRuns;
};

// One press of a device key in a given state of the reading window.
struct KeyCase {
    int code;
    int menuLevel;
    int mode;
    int contentsPage;
    int modelEntries;
    int plainTextEntries;
    // Empty: nothing runs.
    const char *action;
    int pageAfter;
    int levelAfter;
    // The level shown through showMenuLevel, -1 for none.
    int shownLevel;
    // The contents entry picked, -1 for none.
    int entry;
};

TEST_F(KXApplicationTest, DeviceKeysRunTheirActionsByMenuLevelAndMode) {
    const KeyCase cases[] = {
        // Codes outside the table do nothing.
        {0, 0, 1, 0, 0, 0, "", 0, 0, -1, -1},
        {1, 0, 1, 0, 0, 0, "", 0, 0, -1, -1},
        {17, 0, 1, 0, 0, 0, "", 0, 0, -1, -1},
        {-3, 0, 1, 0, 0, 0, "", 0, 0, -1, -1},
        // The table itself, in book text mode without a menu.
        {2, 0, 1, 0, 0, 0, "pageForward", 0, 0, -1, -1},
        {3, 0, 1, 0, 0, 0, "pageForward", 0, 0, -1, -1},
        {4, 0, 1, 0, 0, 0, "pageForward", 0, 0, -1, -1},
        {5, 0, 1, 0, 0, 0, "pageForward", 0, 0, -1, -1},
        {6, 0, 1, 0, 0, 0, "pageForward", 0, 0, -1, -1},
        {8, 0, 1, 0, 0, 0, "search", 0, 0, -1, -1},
        {9, 0, 1, 0, 0, 0, "gotoPageNumber", 0, 0, -1, -1},
        {10, 0, 1, 0, 0, 0, "rotate", 0, 0, -1, -1},
        {11, 0, 1, 0, 0, 0, "increaseFont", 0, 0, -1, -1},
        {12, 0, 1, 0, 0, 0, "quit", 0, 0, -1, -1},
        {13, 0, 1, 0, 0, 0, "pageForward", 0, 0, -1, -1},
        {14, 0, 1, 0, 0, 0, "pageBackward", 0, 0, -1, -1},
        {15, 0, 1, 0, 0, 0, "findPrevious", 0, 0, -1, -1},
        {16, 0, 1, 0, 0, 0, "findNext", 0, 0, -1, -1},
        // The contents key opens the contents list level; the page-number
        // key leaves the main menu.
        {7, 0, 1, 0, 0, 0, "toc", 0, 3, 3, -1},
        {7, 1, 1, 0, 5, 0, "toc", 0, 3, 3, -1},
        {9, 1, 1, 0, 0, 0, "gotoPageNumber", 0, 0, 0, -1},
        {9, 2, 1, 0, 0, 0, "gotoPageNumber", 0, 2, -1, -1},
        // Picking in the contents list: 23 entries, page 2 holds 20 to 22.
        {2, 3, 1, 2, 23, 0, "nextTOCSection", 2, 3, -1, 20},
        {3, 3, 1, 2, 23, 0, "nextTOCSection", 2, 3, -1, 21},
        {4, 3, 1, 2, 23, 0, "nextTOCSection", 2, 3, -1, 22},
        {5, 3, 1, 2, 23, 0, "", 2, 3, -1, -1},
        {8, 3, 1, 2, 23, 0, "", 2, 3, -1, -1},
        {11, 3, 1, 2, 23, 0, "", 2, 3, -1, -1},
        {11, 3, 1, 0, 23, 0, "nextTOCSection", 0, 3, -1, 9},
        {2, 3, 1, 0, 0, 0, "", 0, 3, -1, -1},
        // Codes 12 to 16 keep their meaning in the contents list.
        {12, 3, 1, 2, 23, 0, "quit", 2, 3, -1, -1},
        {13, 3, 1, 2, 23, 0, "pageForward", 2, 3, -1, -1},
        {16, 3, 1, 2, 23, 0, "findNext", 2, 3, -1, -1},
        // The plain-text reader's count comes first.
        {6, 3, 1, 2, 5, 25, "nextTOCSection", 2, 3, -1, 24},
        {7, 3, 1, 2, 50, 25, "", 2, 3, -1, -1},
        // Contents mode pages the contents list (20 entries: pages 0 and 1).
        {13, 0, 4, 0, 20, 0, "pageForward", 1, 0, -1, -1},
        {13, 0, 4, 1, 20, 0, "pageForward", 1, 0, -1, -1},
        {14, 0, 4, 0, 20, 0, "pageBackward", 0, 0, -1, -1},
        {14, 0, 4, 1, 20, 0, "pageBackward", 0, 0, -1, -1},
        {13, 0, 4, 1, 5, 25, "pageForward", 2, 0, -1, -1},
        {13, 0, 4, 0, 0, 0, "pageForward", 0, 0, -1, -1},
        // In contents mode the contents key changes no menu level.
        {7, 0, 4, 0, 20, 0, "toc", 0, 0, -1, -1},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " level " + std::to_string(c.menuLevel) +
                     " mode " + std::to_string(c.mode) + " page " + std::to_string(c.contentsPage));
        device.menuLevel = c.menuLevel;
        device.mode = c.mode;
        device.contentsPage = c.contentsPage;
        device.contentsEntry = -1;
        device.modelEntries = c.modelEntries;
        device.plainTextEntries = c.plainTextEntries;
        device.shownLevels.clear();
        myRuns.clear();

        press(c.code);

        const std::vector<std::string> expected =
            *c.action != '\0' ? std::vector<std::string>{c.action} : std::vector<std::string>{};
        EXPECT_EQ(myRuns, expected);
        EXPECT_EQ(device.contentsPage, c.pageAfter);
        EXPECT_EQ(device.menuLevel, c.levelAfter);
        EXPECT_EQ(device.shownLevels,
                  c.shownLevel >= 0 ? std::vector<int>{c.shownLevel} : std::vector<int>{});
        EXPECT_EQ(device.contentsEntry, c.entry);
        EXPECT_TRUE(device.messages.empty());
    }
}

TEST_F(KXApplicationTest, ContentsKeyWithoutContentsShowsTheMessageOnceInTheMainMenu) {
    myActions["toc"]->enabled = false;
    UiFreshMode = 0;
    device.menuLevel = 1;
    press(7);
    EXPECT_TRUE(myRuns.empty());
    EXPECT_EQ(device.messages, std::vector<int>{KXApplication::NoContentsMessage});
    // The whole screen, not only the dialog's bar.
    EXPECT_EQ(device.freshModeAtRun, 2);
    EXPECT_EQ(UiFreshMode, 2);
    EXPECT_EQ(device.menuLevel, 1);
    EXPECT_TRUE(device.shownLevels.empty());

    // Outside the main menu, or for another key, a disabled action is quiet.
    device.messages.clear();
    UiFreshMode = 0;
    device.menuLevel = 0;
    press(7);
    myActions["search"]->enabled = false;
    device.menuLevel = 1;
    press(8);
    EXPECT_TRUE(myRuns.empty());
    EXPECT_TRUE(device.messages.empty());
    EXPECT_EQ(UiFreshMode, 0);
}

TEST_F(KXApplicationTest, WithoutMessageDialogsTheMessageIsLoggedOnly) {
    KXApplicationHooks::installed().showMessageDialog = nullptr;
    KXLogger::Instance().registerClass("application");
    myActions["toc"]->enabled = false;
    UiFreshMode = 0;
    device.menuLevel = 1;
    testing::internal::CaptureStderr();
    press(7);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("message 4"), std::string::npos) << logged;
    EXPECT_TRUE(myRuns.empty());
    EXPECT_EQ(UiFreshMode, 0);
}

TEST_F(KXApplicationTest, WithoutReadingWindowActionsOnlyRun) {
    device.windowOpen = false;
    device.menuLevel = 3;
    device.modelEntries = 30;
    press(7);
    press(2);
    device.mode = 4;
    press(13);
    EXPECT_EQ(myRuns, (std::vector<std::string>{"toc", "pageForward", "pageForward"}));
    EXPECT_EQ(device.menuLevel, 3);
    EXPECT_EQ(device.contentsPage, 0);
    EXPECT_TRUE(device.shownLevels.empty());

    // No hooks at all: the same, and a disabled action stays quiet.
    KXApplicationHooks::installed() = KXApplicationHooks();
    KXViewHooks::installed().applicationMode = nullptr;
    myRuns.clear();
    myActions["toc"]->enabled = false;
    press(7);
    press(14);
    EXPECT_EQ(myRuns, std::vector<std::string>{"pageBackward"});
    EXPECT_TRUE(device.messages.empty());
}

TEST_F(KXApplicationTest, ContentsPickingNeedsTheContentsAction) {
    myApplication->addAction("nextTOCSection", KXSharedPtr<KXApplication::Action>());
    device.menuLevel = 3;
    device.modelEntries = 30;
    press(2);
    press(12);
    // Without the picking action the number keys do nothing at all; they do
    // not fall through to the page keys.
    EXPECT_EQ(myRuns, std::vector<std::string>{"quit"});
}

TEST_F(KXApplicationTest, ActionsAreRegisteredReplacedAndQueriedById) {
    int deaths = 0;
    std::vector<std::string> log;
    auto *first = new RecordingAction(log, "first", &deaths);
    myApplication->addAction("custom", KXSharedPtr<KXApplication::Action>(first));
    EXPECT_EQ(myApplication->action("custom").get(), first);
    auto *second = new RecordingAction(log, "second", &deaths);
    myApplication->addAction("custom", KXSharedPtr<KXApplication::Action>(second));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(myApplication->action("custom").get(), second);

    myApplication->doActionById("custom");
    myApplication->doActionById("unknown");
    EXPECT_EQ(log, std::vector<std::string>{"second"});

    EXPECT_TRUE(myApplication->isActionVisible("custom"));
    EXPECT_TRUE(myApplication->isActionEnabled("custom"));
    second->enabled = false;
    EXPECT_FALSE(myApplication->isActionEnabled("custom"));
    EXPECT_FALSE(myApplication->isActionVisible("unknown"));
    EXPECT_FALSE(myApplication->isActionEnabled("unknown"));
    EXPECT_TRUE(myApplication->action("unknown").isNull());

    // Registering nothing under the id drops the action (and before the
    // counters of this test go out of scope).
    myApplication->addAction("custom", KXSharedPtr<KXApplication::Action>());
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(myApplication->action("custom").isNull());
}

// Replaces itself while it runs, then still uses its own members: the
// dispatch must keep it alive to the end (the sanitizer sees it otherwise).
class SelfReplacingAction : public KXApplication::Action {
public:
    SelfReplacingAction(KXApplication &application, bool &finished)
        : myApplication(application), myFinished(finished) {}
    void run() override {
        myApplication.addAction("pageForward", KXSharedPtr<KXApplication::Action>());
        myFinished = true;
    }

private:
    KXApplication &myApplication;
    bool &myFinished;
};

TEST_F(KXApplicationTest, AnActionMayReplaceItselfWhileItRuns) {
    bool finished = false;
    myApplication->addAction("pageForward", KXSharedPtr<KXApplication::Action>(
                                                new SelfReplacingAction(*myApplication, finished)));
    press(2);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(myApplication->action("pageForward").isNull());
}

TEST(KXApplicationLifecycleTest, InstanceLivesWithTheApplicationAndOwnsItsPaintContext) {
    EngineTestEnvironment environment;
    static int contextsMade = 0;
    KXViewHooks::installed().createPaintContext = []() -> KXPaintContext * {
        ++contextsMade;
        return new TestPaintContext();
    };
    EXPECT_EQ(KXApplication::Instance(), nullptr);
    auto *application = new KXApplication("TestApp");
    EXPECT_EQ(KXApplication::Instance(), application);
    EXPECT_EQ(contextsMade, 1);
    EXPECT_FALSE(application->context().isNull());
    EXPECT_EQ(KXLibrary::ApplicationName, "TestApp");
    EXPECT_EQ(KXLibrary::ApplicationDirectory, KXLibrary::BaseDirectory + "/TestApp");
    EXPECT_TRUE(application->closeView());
    EXPECT_TRUE(application->isMainView());
    EXPECT_FALSE(application->canOpenFiles({"a.txt"}));
    KXApplication::deleteInstance();
    EXPECT_EQ(KXApplication::Instance(), nullptr);
    KXApplication::deleteInstance();

    // Without a paint-context factory there is simply no context.
    KXViewHooks::installed().createPaintContext = nullptr;
    KXApplication plain("TestApp");
    EXPECT_TRUE(plain.context().isNull());
}

class TestView : public KXView {
public:
    explicit TestView(KXPaintContext &context) : KXView(context) {}
    const std::string &caption() const override { return myCaption; }
    void paint() override {}
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }

private:
    const std::string myCaption = "test";
};

TEST_F(KXApplicationTest, ViewGivenBeforeTheWidgetIsShownOnceTheWidgetIsInstalled) {
    TestPaintContext context;
    KXSharedPtr<KXView> view(new TestView(context));
    myApplication->setView(view);
    EXPECT_TRUE(myApplication->currentView().isNull());
    EXPECT_EQ(myApplication->initialView().get(), view.get());
    EXPECT_EQ(myApplication->rotation(), 0);
    myApplication->refreshWindow();
    myApplication->trackPointer(true);

    auto *widget = new RecordingViewWidget();
    myApplication->setViewWidget(KXSharedPtr<KXViewWidget>(widget));
    EXPECT_TRUE(myApplication->currentView().isNull());
    myApplication->setView(myApplication->initialView());
    EXPECT_EQ(myApplication->currentView().get(), view.get());
    EXPECT_EQ(widget->repaints, 1);

    myApplication->setView(KXSharedPtr<KXView>());
    EXPECT_EQ(myApplication->currentView().get(), view.get());
    EXPECT_EQ(widget->repaints, 1);
    myApplication->trackPointer(true);
    EXPECT_TRUE(widget->tracking);
}

TEST_F(KXApplicationTest, RotationActionTurnsToTheOptionsAngleOrThroughAllFour) {
    KXApplication::RotationAction rotation(*myApplication);
    EXPECT_FALSE(rotation.isVisible());
    EXPECT_FALSE(rotation.isEnabled());
    rotation.run();

    auto *widget = new RecordingViewWidget();
    myApplication->setViewWidget(KXSharedPtr<KXViewWidget>(widget));
    EXPECT_EQ(myApplication->rotationAngleOption.value(), 90);
    EXPECT_TRUE(rotation.isVisible());
    std::vector<int> angles;
    for (int i = 0; i < 3; ++i) {
        rotation.run();
        angles.push_back(widget->rotation());
        EXPECT_EQ(myApplication->angleStateOption.value(), widget->rotation());
    }
    EXPECT_EQ(angles, (std::vector<int>{90, 0, 90}));
    EXPECT_EQ(widget->repaints, 3);

    myApplication->rotationAngleOption.setValue(-1);
    widget->setRotation(0);
    angles.clear();
    for (int i = 0; i < 5; ++i) {
        rotation.run();
        angles.push_back(widget->rotation());
        EXPECT_EQ(myApplication->angleStateOption.value(), widget->rotation());
    }
    EXPECT_EQ(angles, (std::vector<int>{90, 180, 270, 0, 90}));
    // An angle outside the four starts again from 0.
    widget->setRotation(45);
    rotation.run();
    EXPECT_EQ(widget->rotation(), 0);

    // With the option at 0 the action shows only while the widget is turned.
    myApplication->rotationAngleOption.setValue(0);
    EXPECT_FALSE(rotation.isVisible());
    widget->setRotation(180);
    EXPECT_TRUE(rotation.isVisible());
    // Device key 10 runs whatever the reading application registered.
    myApplication->addAction("rotate", KXSharedPtr<KXApplication::Action>(
                                           new KXApplication::RotationAction(*myApplication)));
    press(10);
    EXPECT_EQ(widget->rotation(), 0);
    EXPECT_EQ(myApplication->angleStateOption.value(), 0);
}

} // namespace
