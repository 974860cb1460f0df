#ifndef KXAPPLICATION_H
#define KXAPPLICATION_H

#include <map>
#include <string>
#include <vector>

#include "KXApplicationBase.h"
#include "KXIntegerOption.h"
#include "KXSharedPtr.h"

class KXPaintContext;
class KXPopupData;
class KXView;
class KXViewWidget;

// The reading engine's application object: one per open book, the base of
// the reading application. It owns the paint context, links to the view
// widget that shows the current view, and runs the actions registered under
// their ids. On this device it also turns the reading window's button codes
// into actions (doActionByDeviceKey), keeping the reading window's menu level
// and contents-list page in step (see KXApplicationHooks).
class KXApplication : public KXApplicationBase {
public:
    class Action {
    public:
        virtual ~Action() = default;
        virtual bool isVisible() const;
        // As visible, unless an action says otherwise.
        virtual bool isEnabled() const;
        // False for the reading application's scrolling actions.
        virtual bool isNonScrolling() const;
        virtual void run() = 0;
    };

    // Turns the view widget: to the rotation option's angle and back to 0,
    // or through all four angles when the option is -1.
    class RotationAction : public Action {
    public:
        explicit RotationAction(KXApplication &application) : myApplication(application) {}
        bool isVisible() const override;
        void run() override;

    private:
        KXApplication &myApplication;
    };

    // Does nothing here; the reading application derives its own.
    class FullscreenAction : public Action {
    public:
        void run() override;
    };

    // The device key codes the dispatch knows.
    static constexpr int ContentsKey = 7;
    static constexpr int PageNumberKey = 9;
    static constexpr int PageForwardKey = 13;
    static constexpr int PageBackwardKey = 14;
    // The reading window's menu levels the dispatch tests.
    static constexpr int MainMenuLevel = 1;
    static constexpr int ContentsMenuLevel = 3;
    // The device message shown when the contents key finds no contents.
    static constexpr int NoContentsMessage = 4;
    // Contents entries on one page of the reading window's contents list.
    static constexpr int ContentsPageSize = 10;

    // The running application; null before the first and after the last.
    static KXApplication *Instance() { return ourInstance; }
    static void deleteInstance();

    explicit KXApplication(const std::string &name);
    ~KXApplication() override;

    virtual bool closeView();
    virtual void openFile(const std::string &path);
    virtual bool canOpenFiles(const std::vector<std::string> &paths) const;
    virtual void openFiles(const std::vector<std::string> &paths);
    virtual bool isMainView() const;
    // Repaints the view widget, if there is one.
    virtual void refreshWindow();

    // Empty when the platform installed no paint-context factory.
    KXSharedPtr<KXPaintContext> context() const { return myPaintContext; }

    // The view the widget shows; empty without a widget.
    KXSharedPtr<KXView> currentView() const;
    // Shows the view, or keeps it as the initial view until the reading
    // window installs the widget. An empty view does nothing.
    void setView(const KXSharedPtr<KXView> &view);
    const KXSharedPtr<KXView> &initialView() const { return myInitialView; }

    // The reading window stores its widget here and then calls setView with
    // initialView().
    void setViewWidget(const KXSharedPtr<KXViewWidget> &widget) { myViewWidget = widget; }
    const KXSharedPtr<KXViewWidget> &viewWidget() const { return myViewWidget; }

    KXSharedPtr<Action> action(const std::string &id) const;
    // An id registered again replaces the earlier action.
    void addAction(const std::string &id, const KXSharedPtr<Action> &action);
    bool isActionVisible(const std::string &id) const;
    bool isActionEnabled(const std::string &id) const;

    // Runs an enabled action after the reading window's steps; a disabled
    // one runs nothing (the contents key in the main menu says so).
    void doAction(const KXSharedPtr<Action> &action);
    // An unregistered id does nothing.
    void doActionById(const std::string &id);
    // A button code of the reading window (2 to 16); other codes do nothing.
    void doActionByDeviceKey(int code);

    // The widget's rotation; 0 without a widget.
    int rotation() const;
    void trackPointer(bool track);

    // Hooks of a desktop frame that this device leaves empty.
    void setHyperlinkCursor(bool overHyperlink);
    void emptyRefreshHook();
    void registerPopupData(const std::string &actionId, const KXSharedPtr<KXPopupData> &data);

    // The angle the rotation action turns to (-1: through all four).
    KXIntegerOption rotationAngleOption;
    // The rotation the rotation action chose last.
    KXIntegerOption angleStateOption;

private:
    // Contents entries of the open book: the plain-text reader's count when
    // it made any, else the contents view's.
    static int contentsEntryCount();
    static int menuLevel();
    static void setMenuLevel(int level);
    static void showNoContentsMessage();

    static KXApplication *ourInstance;

    // Members go in reverse: the views before the actions, and the paint
    // context the views draw on last of all.
    KXSharedPtr<KXPaintContext> myPaintContext;
    std::map<std::string, KXSharedPtr<Action>> myActionMap;
    KXSharedPtr<KXView> myInitialView;
    KXSharedPtr<KXViewWidget> myViewWidget;
};

#endif // KXAPPLICATION_H
