/*
 * Test doubles for exercising views without a real toolkit. The paint context answers font family
 * queries from a fixed list, while the view and the widget turn the calls they receive into
 * strings, kept in call order, which a test can compare with an expected list. The guard keeps
 * global hook changes from leaking into the next test.
 */
#ifndef VIEWTESTSUPPORT_H
#define VIEWTESTSUPPORT_H

#include <string>
#include <vector>

#include "KXNullPaintContext.h"
#include "KXPaintContext.h"
#include "KXView.h"
#include "KXViewHooks.h"
#include "KXViewWidget.h"

namespace viewtest {

// Puts the hooks back as the test found them.
class HooksGuard {
public:
    HooksGuard() : mySaved(KXViewHooks::installed()) {}
    // Assigns through the reference installed() returns, so the guard must be created before the
    // test changes the hooks.
    ~HooksGuard() { KXViewHooks::installed() = mySaved; }

private:
    KXViewHooks mySaved;
};

// A paint context that draws nothing and counts how often the toolkit is
// asked for the font families.
class NullPaintContext : public KXNullPaintContext {
public:
    std::vector<std::string> families = {"Serif", "Sans"};
    // Mutable because the const fillFamiliesList() increments it.
    mutable int familyQueries = 0;

protected:
    void fillFamiliesList(std::vector<std::string> &list) const override {
        ++familyQueries;
        // Appends without clearing: a list already holding one name ends with three under the
        // default families.
        list.insert(list.end(), families.begin(), families.end());
    }
};

// A view that records the scroll-bar events it receives.
class RecordingView : public KXView {
public:
    // Needs one definition in a source file, as typeId() returns a reference to it.
    static const KXTypeId TYPE_ID;

    explicit RecordingView(KXPaintContext &context) : KXView(context) {}
    const KXTypeId &typeId() const override { return TYPE_ID; }
    const std::string &caption() const override { return myCaption; }
    void paint() override {}
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }

    void onScrollbarMoved(int direction, int full, int from, int to) override {
        // Arguments keep their order: (1, 100, 0, 40) becomes "moved 1 100 0 40".
        events.push_back("moved " + std::to_string(direction) + " " + std::to_string(full) + " " +
                         std::to_string(from) + " " + std::to_string(to));
    }
    void onScrollbarStep(int direction, int steps) override {
        events.push_back("step " + std::to_string(direction) + " " + std::to_string(steps));
    }
    void onScrollbarPageStep(int direction, int steps) override {
        events.push_back("page " + std::to_string(direction) + " " + std::to_string(steps));
    }

    std::vector<std::string> events;

private:
    std::string myCaption = "recording";
};

// A view widget that records what the view pushes to it.
class RecordingWidget : public KXViewWidget {
public:
    explicit RecordingWidget(int angle = 0) : KXViewWidget(angle) {}
    // Called here, while calls and these overrides still exist; during the base destructor virtual
    // calls no longer reach this class.
    ~RecordingWidget() override { releaseView(); }

    void trackPointer(bool) override {}
    void setScrollbarEnabled(int direction, bool shown) override {
        // The flag is written as a digit: direction 0 shown gives "enabled 0 1".
        calls.push_back("enabled " + std::to_string(direction) + " " + (shown ? "1" : "0"));
    }
    void setScrollbarPlacement(int direction, bool standard) override {
        calls.push_back("placement " + std::to_string(direction) + " " + (standard ? "1" : "0"));
    }
    void setScrollbarParameters(int direction, int full, int from, int to) override {
        calls.push_back("parameters " + std::to_string(direction) + " " + std::to_string(full) +
                        " " + std::to_string(from) + " " + std::to_string(to));
    }
    // Leaves no entry in calls, so expected lists need not account for repaints.
    void repaint() override {}

    using KXViewWidget::correctDirection;

    std::vector<std::string> calls;
};

} // namespace viewtest

#endif // VIEWTESTSUPPORT_H
