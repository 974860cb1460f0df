#ifndef APPLICATIONTESTSUPPORT_H
#define APPLICATIONTESTSUPPORT_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../options/ConfigTestFolders.h"
#include "KXApplication.h"
#include "KXApplicationHooks.h"
#include "KXLibrary.h"
#include "KXNullPaintContext.h"
#include "KXPaintContext.h"
#include "KXViewHooks.h"
#include "KXViewWidget.h"
#include "XMLConfigManager.h"

// A paint context without a canvas: a window of a set size, fonts from a
// list, and a record of what was cleared.
class TestPaintContext : public KXNullPaintContext {
public:
    explicit TestPaintContext(int height = 100, int width = 600)
        : myWidth(width), myHeight(height) {}

    void setHeight(int height) { myHeight = height; }
    int clearCount() const { return myClearCount; }

    // The families the toolkit offers, and the ones it serves in place of
    // others.
    std::vector<std::string> families;
    std::map<std::string, std::string> replacements;

    void clear(KXColor) override { ++myClearCount; }
    int width() const override { return myWidth; }
    int height() const override { return myHeight; }
    int stringWidth(const char *, int length, bool) const override { return length; }
    int metricsStringWidth(const char *, int length, bool) const override { return length; }
    int spaceWidth() const override { return 1; }
    int stringHeight() const override { return 10; }
    int descent() const override { return 2; }
    std::string realFontFamilyName(const std::string &family) const override {
        const auto it = replacements.find(family);
        return it != replacements.end() ? it->second : family;
    }

protected:
    void fillFamiliesList(std::vector<std::string> &list) const override { list = families; }

private:
    int myWidth;
    int myHeight;
    int myClearCount = 0;
};

// A view widget that counts repaints and keeps the pointer tracking.
class RecordingViewWidget : public KXViewWidget {
public:
    ~RecordingViewWidget() override { releaseView(); }

    void trackPointer(bool on) override { tracking = on; }
    void setScrollbarEnabled(int, bool) override {}
    void setScrollbarPlacement(int, bool) override {}
    void setScrollbarParameters(int, int, int, int) override {}
    void repaint() override { ++repaints; }

    int repaints = 0;
    bool tracking = false;
};

// The engine library's folders under a temporary root for one test, an
// options store manager, and the engine's hooks back at their neutral
// values afterwards.
class EngineTestEnvironment {
public:
    EngineTestEnvironment() {
        XMLConfigManager::createInstance();
        mySaved = {KXLibrary::BaseDirectory, KXLibrary::ApplicationName, KXLibrary::ImageDirectory,
                   KXLibrary::ApplicationImageDirectory, KXLibrary::FrameworkDirectory};
        KXLibrary::BaseDirectory = myFolders.root() + "/share";
        KXLibrary::FrameworkDirectory = KXLibrary::BaseDirectory + "/kestrix";
    }
    ~EngineTestEnvironment() {
        KXApplication::deleteInstance();
        KXApplicationHooks::installed() = KXApplicationHooks();
        KXViewHooks::installed().applicationMode = nullptr;
        KXViewHooks::installed().createPaintContext = nullptr;
        KXLibrary::BaseDirectory = mySaved[0];
        KXLibrary::ApplicationName = mySaved[1];
        KXLibrary::ImageDirectory = mySaved[2];
        KXLibrary::ApplicationImageDirectory = mySaved[3];
        KXLibrary::FrameworkDirectory = mySaved[4];
    }

    const ConfigTestFolders &folders() const { return myFolders; }

private:
    // Restores the application, user and default-files folders too.
    ConfigTestFolders myFolders;
    std::vector<std::string> mySaved;
};

#endif // APPLICATIONTESTSUPPORT_H
