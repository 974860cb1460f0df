// Linked into every test executable: what a test run needs whether it is
// started by ctest, by scripts/test or by hand.

#include <cstdlib>

#include "DeviceFonts.h"

namespace {

// GUI tests never need a window system; a test that wants another platform
// plug-in sets QT_QPA_PLATFORM itself before making its application.
const bool offscreenByDefault = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}();

// Widths, page counts and grabs come from the device's own font set staged in
// the build, never from the fonts a machine happens to have.
const bool deviceFontsByDefault = [] {
    DeviceFonts::use();
    return true;
}();

} // namespace

// Leaks reported inside system libraries (font configuration, Qt's own
// caches), never in our code.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libQt5Core.so\n"
           "leak:libQt5Gui.so\n"
           "leak:libQt5Widgets.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}
