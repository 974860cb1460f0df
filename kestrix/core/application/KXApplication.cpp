/*
 * Turns a button code into an id, the id into a registered action, and runs that action if it
 * reports itself enabled, first adjusting the window's menu level or contents page through
 * pointers that other layers install. Those pointers and the view widget may be absent, so each is
 * tested before use and its absence means a neutral value or no effect. A view set before the
 * widget exists is only kept as the initial view. Construction makes the object the running
 * instance, and destruction withdraws it.
 */
#include "KXApplication.h"

#include "EinkGlobals.h"
#include "KXApplicationHooks.h"
#include "KXLogger.h"
#include "KXOptionCategory.h"
#include "KXPaintContext.h"
#include "KXPopupData.h"
#include "KXView.h"
#include "KXViewHooks.h"
#include "KXViewWidget.h"

namespace {

const std::string LoggerClass = "application";
const std::string ContentsPickAction = "nextTOCSection";

// The action ids of the reading window's button codes 0 to 16; empty: none.
const char *const DeviceKeyActions[] = {
    nullptr,       nullptr,       "pageForward",  "pageForward",    "pageForward", "pageForward",
    "pageForward", "toc",         "search",       "gotoPageNumber", "rotate",      "increaseFont",
    "quit",        "pageForward", "pageBackward", "findPrevious",   "findNext",
};
// Taken from the table, so the bounds test in doActionByDeviceKey follows when a row is added; 17
// entries now.
constexpr int DeviceKeyCount = sizeof(DeviceKeyActions) / sizeof(DeviceKeyActions[0]);

// Null both when no accessor is installed and when the accessor answers null, so callers need one
// test for the two cases.
int *windowField(int *(*accessor)()) {
    return accessor != nullptr ? accessor() : nullptr;
}

} // namespace

KXApplication *KXApplication::ourInstance = nullptr;

bool KXApplication::Action::isVisible() const {
    return true;
}

// Asks the virtual isVisible, so an action that overrides only that, as RotationAction does, is
// also refused by doAction while hidden.
bool KXApplication::Action::isEnabled() const {
    return isVisible();
}

bool KXApplication::Action::isNonScrolling() const {
    return true;
}

bool KXApplication::RotationAction::isVisible() const {
    const KXSharedPtr<KXViewWidget> &widget = myApplication.viewWidget();
    if (widget.isNull()) {
        return false;
    }
    // With the option at 0 there is nothing to turn to, but a widget that is already rotated keeps
    // the action visible so that it can be turned back.
    return myApplication.rotationAngleOption.value() != 0 || widget->rotation() != 0;
}

void KXApplication::RotationAction::run() {
    const KXSharedPtr<KXViewWidget> widget = myApplication.viewWidget();
    if (widget.isNull()) {
        return;
    }
    const int angle = myApplication.rotationAngleOption.value();
    const int current = widget->rotation();
    int next;
    // Steps 0, 90, 180, 270 and back to 0; a rotation outside these also returns to 0.
    if (angle == -1) {
        switch (current) {
        case 0:
            next = 90;
            break;
        case 90:
            next = 180;
            break;
        case 180:
            next = 270;
            break;
        default:
            next = 0;
            break;
        }
    } else {
        // With an option of 90, a widget at 0 goes to 90, and one at 90 or any other angle goes to
        // 0.
        next = current == 0 ? angle : 0;
    }
    // The repaint comes last, so that it draws with the new rotation.
    widget->setRotation(next);
    myApplication.angleStateOption.setValue(next);
    myApplication.refreshWindow();
}

void KXApplication::FullscreenAction::run() {}

void KXApplication::deleteInstance() {
    if (ourInstance != nullptr) {
        delete ourInstance;
        ourInstance = nullptr;
    }
}

KXApplication::KXApplication(const std::string &name)
    : KXApplicationBase(name),
      rotationAngleOption(KXOptionCategory::Options, "Rotation", "Angle", 90),
      angleStateOption(KXOptionCategory::Options, "State", "Angle", 0) {
    ourInstance = this;
    KXPaintContext *(*createPaintContext)() = KXViewHooks::installed().createPaintContext;
    if (createPaintContext != nullptr) {
        myPaintContext = KXSharedPtr<KXPaintContext>(createPaintContext());
    }
}

KXApplication::~KXApplication() {
    // A later application may have taken the slot; clearing it regardless would leave Instance()
    // null while that one still runs.
    if (ourInstance == this) {
        ourInstance = nullptr;
    }
}

bool KXApplication::closeView() {
    return true;
}

void KXApplication::openFile(const std::string &) {}

bool KXApplication::canOpenFiles(const std::vector<std::string> &) const {
    return false;
}

void KXApplication::openFiles(const std::vector<std::string> &) {}

bool KXApplication::isMainView() const {
    return true;
}

void KXApplication::refreshWindow() {
    if (!myViewWidget.isNull()) {
        myViewWidget->repaint();
    }
}

KXSharedPtr<KXView> KXApplication::currentView() const {
    return myViewWidget.isNull() ? KXSharedPtr<KXView>() : myViewWidget->view();
}

void KXApplication::setView(const KXSharedPtr<KXView> &view) {
    if (view.isNull()) {
        return;
    }
    if (!myViewWidget.isNull()) {
        myViewWidget->setView(view);
        refreshWindow();
    } else {
        myInitialView = view;
    }
}

KXSharedPtr<KXApplication::Action> KXApplication::action(const std::string &id) const {
    // Looked up with find, since operator[] would add an empty entry for an unknown id.
    const auto it = myActionMap.find(id);
    return it != myActionMap.end() ? it->second : KXSharedPtr<Action>();
}

void KXApplication::addAction(const std::string &id, const KXSharedPtr<Action> &action) {
    myActionMap[id] = action;
}

bool KXApplication::isActionVisible(const std::string &id) const {
    const KXSharedPtr<Action> found = action(id);
    return !found.isNull() && found->isVisible();
}

bool KXApplication::isActionEnabled(const std::string &id) const {
    const KXSharedPtr<Action> found = action(id);
    return !found.isNull() && found->isEnabled();
}

int KXApplication::contentsEntryCount() {
    const KXApplicationHooks &hooks = KXApplicationHooks::installed();
    if (hooks.plainTextContentsCount != nullptr && *hooks.plainTextContentsCount != 0) {
        return *hooks.plainTextContentsCount;
    }
    return hooks.contentsViewEntryCount != nullptr ? hooks.contentsViewEntryCount() : 0;
}

int KXApplication::menuLevel() {
    const int *level = KXApplicationHooks::installed().menuLevel;
    return level != nullptr ? *level : 0;
}

void KXApplication::setMenuLevel(int level) {
    int *field = KXApplicationHooks::installed().menuLevel;
    if (field != nullptr) {
        *field = level;
    }
    void (*show)(int) = KXApplicationHooks::installed().showMenuLevel;
    if (show != nullptr) {
        show(level);
    }
}

void KXApplication::showNoContentsMessage() {
    void (*show)(int, void (*)()) = KXApplicationHooks::installed().showMessageDialog;
    if (show == nullptr) {
        KXLogger::Instance().println(LoggerClass, "no message dialogs: message " +
                                                      std::to_string(NoContentsMessage) +
                                                      " (no contents) not shown");
        return;
    }
    // A partial refresh of the whole screen, set once the dialog is built so
    // that it replaces the dialog's own bar refresh.
    show(NoContentsMessage, [] { UiFreshMode = 2; });
}

void KXApplication::doAction(const KXSharedPtr<Action> &actionToRun) {
    // Held here, so that an action that replaces itself in the map (or the
    // map's holder that replaces it) does not lose it while it runs.
    const KXSharedPtr<Action> action = actionToRun;
    if (action.isNull()) {
        return;
    }
    const KXApplicationHooks &hooks = KXApplicationHooks::installed();
    int *handleMode = windowField(hooks.handleMode);
    // Tested before the window steps, so a disabled action moves neither the contents page nor the
    // menu level.
    if (!action->isEnabled()) {
        if (handleMode != nullptr && menuLevel() == MainMenuLevel && *handleMode == ContentsKey) {
            showNoContentsMessage();
        }
        return;
    }
    if (handleMode != nullptr) {
        if (KXViewHooks::isContentsMode()) {
            int *page = windowField(hooks.contentsPage);
            if (page != nullptr) {
                if (*handleMode == PageForwardKey) {
                    // Entries left after the page shown. With 25 entries, page 1 leaves 25 - 20 =
                    // 5 and the page advances to 2, where 25 - 30 is negative and it stays; an
                    // exactly filled last page gives 0 and stays too. The wide type keeps the
                    // product from overflowing.
                    const long long rest = static_cast<long long>(contentsEntryCount()) -
                                           ContentsPageSize * (static_cast<long long>(*page) + 1);
                    if (rest > 0) {
                        ++*page;
                    }
                } else if (*handleMode == PageBackwardKey && *page > 0) {
                    --*page;
                }
            }
        } else if (*handleMode == ContentsKey) {
            // The level is changed before the action runs, so the action already finds the
            // contents list level set.
            setMenuLevel(ContentsMenuLevel);
        } else if (*handleMode == PageNumberKey && menuLevel() == MainMenuLevel) {
            setMenuLevel(0);
        }
    }
    // Reached also when the page could not move or no reading window is open.
    action->run();
}

void KXApplication::doActionById(const std::string &id) {
    const KXSharedPtr<Action> found = action(id);
    if (!found.isNull()) {
        doAction(found);
    }
}

void KXApplication::doActionByDeviceKey(int code) {
    if (code == 0) {
        return;
    }
    const KXApplicationHooks &hooks = KXApplicationHooks::installed();
    const int *page = windowField(hooks.contentsPage);
    // The number keys pick an entry of the contents list page shown; the
    // others keep their meaning there.
    if (menuLevel() == ContentsMenuLevel && code > 1 && code <= 11 && page != nullptr) {
        // Checked before the entry is recorded, so without a pick action the window's entry field
        // keeps its value.
        const KXSharedPtr<Action> pick = action(ContentsPickAction);
        if (pick.isNull()) {
            return;
        }
        // Codes 2 to 11 stand for rows 0 to 9 of the page: code 5 on page 2 gives 3 + 20 = entry
        // 23.
        const long long item = (code - 2) + static_cast<long long>(ContentsPageSize) * *page;
        // A row past the last entry picks nothing, and the return below keeps the key from falling
        // through to its ordinary action.
        if (item < contentsEntryCount()) {
            // Written before the pick action runs, so that the action can read it; without the
            // field the action still runs.
            int *entry = windowField(hooks.contentsEntry);
            if (entry != nullptr) {
                *entry = static_cast<int>(item);
            }
            doAction(pick);
        }
        return;
    }
    // The range is tested before the table is indexed; code 1 is in range but has no action.
    if (code < 0 || code >= DeviceKeyCount || DeviceKeyActions[code] == nullptr) {
        return;
    }
    doActionById(DeviceKeyActions[code]);
}

int KXApplication::rotation() const {
    return myViewWidget.isNull() ? 0 : myViewWidget->rotation();
}

void KXApplication::trackPointer(bool track) {
    if (!myViewWidget.isNull()) {
        myViewWidget->trackPointer(track);
    }
}

void KXApplication::setHyperlinkCursor(bool) {}

void KXApplication::emptyRefreshHook() {}

void KXApplication::registerPopupData(const std::string &, const KXSharedPtr<KXPopupData> &) {}
