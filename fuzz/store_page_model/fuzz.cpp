// Store pages from untrusted bytes through the store window: the page file
// flattened, read item by item by the page model and built by the window's
// item builders (texts, lists, forms, image boxes, curves, lines,
// rectangles, menus), base64 pictures decoded into the store's picture
// cache. The window stays inside its tables, and no picture lands outside
// that cache.
// The window is never shown and no event loop runs: a download item
// prepares its file but nothing goes out.
#include "../support/DeviceFuzz.h"
#include "../support/StoreFuzz.h"

#include "DeviceFonts.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageJson.h"
#include "Template.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz_store_page_model";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        // The fonts are the device's own, found below the staged root before
        // the target moves the root to its own folder.
        DeviceFonts::use();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        new QApplication(argc, argv);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    startApplication();
    resetStoreFuzzPage();
    const std::string page = writeDeviceFuzzFile(
        "/store/page.json", std::string(reinterpret_cast<const char *>(data), size));
    if (!setStorePageFilePath(QString::fromStdString(page))) {
        return 0;
    }
    {
        Template window;
        deviceFuzzCheck(window.widgetCount >= 0 && window.widgetCount <= Template::WidgetLimit);
        deviceFuzzCheck(window.imageBoxCount >= 0 && window.imageBoxCount <= Template::BoxLimit);
        deviceFuzzCheck(window.rectCount >= 0 && window.rectCount <= Template::RectLimit);
        deviceFuzzCheck(window.curveCount >= 0 && window.curveCount <= Template::CurveLimit);
        deviceFuzzCheck(window.downRowCount >= 0 && window.downRowCount <= Template::RowLimit);
        // The focus lands where the keys put it: on the widget of an id, and
        // over the image boxes with their frames.
        const QStringList ids = window.focusIds.keys() + window.imageFocusIds.keys();
        for (const QString &id :
             ids + QStringList{QString(), QStringLiteral("FF20"), QStringLiteral("FF21")}) {
            for (const int direction : {1, 2}) {
                const int widget = window.GetHashIdIndex(direction, id);
                deviceFuzzCheck(widget >= 0 && widget < Template::WidgetLimit);
            }
        }
        for (int box = 0; box < window.imageBoxCount; ++box) {
            window.focusedBox = box;
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            window.focusRect(&x, &y, &width, &height);
        }
    }
    // Pictures go to the cache only (a download item may make its folder).
    const std::string cache = Template::pictureCacheFolder().toStdString();
    for (const std::string &path : deviceFuzzFiles()) {
        if (std::filesystem::path(path).filename().string().compare(0, 11, "showcatalog") == 0) {
            deviceFuzzCheck(path.compare(0, cache.size(), cache) == 0);
        }
    }
    g_jsonEntryTable = JsonEntryTable();
    return 0;
}
