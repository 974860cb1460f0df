#ifndef QTVIEWTESTSUPPORT_H
#define QTVIEWTESTSUPPORT_H

#include <string>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>

#include "KXView.h"
#include "KXViewHooks.h"

namespace qtviewtest {

// The widget tests need a QApplication (not only a QGuiApplication); it is
// made once and kept for the whole run, and the test fonts are loaded from
// their files so metrics are the same on every machine.
inline bool ensureApplication() {
    static int argc = 1;
    static char name[] = "test_kestrix_ui_qt";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        // There is no window system where the tests run.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        new QApplication(argc, argv); // kept for the whole run
        for (const char *file :
             {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"}) {
            QFontDatabase::addApplicationFont(QString("/usr/share/fonts/truetype/dejavu/") + file);
        }
    }
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

inline const char *const FAMILY = "DejaVu Sans";

// Puts the hooks back as the test found them.
class HooksGuard {
public:
    HooksGuard() : mySaved(KXViewHooks::installed()) {}
    ~HooksGuard() { KXViewHooks::installed() = mySaved; }

private:
    KXViewHooks mySaved;
};

// A view that paints a given picture and records pointer events.
class PictureView : public KXView {
public:
    static const KXTypeId TYPE_ID;

    explicit PictureView(KXPaintContext &context) : KXView(context) {}
    const KXTypeId &typeId() const override { return TYPE_ID; }
    const std::string &caption() const override { return myCaption; }
    void paint() override;
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }

    bool onPointerPress(int x, int y) override { return record("press", x, y); }
    bool onPointerRelease(int x, int y) override { return record("release", x, y); }
    bool onPointerMove(int x, int y) override { return record("move", x, y); }
    bool onPointerDrag(int x, int y) override { return record("drag", x, y); }
    void onScrollbarMoved(int direction, int full, int from, int to) override {
        events.push_back("moved " + std::to_string(direction) + " " + std::to_string(full) + " " +
                         std::to_string(from) + " " + std::to_string(to));
    }
    void onScrollbarStep(int direction, int steps) override {
        events.push_back("step " + std::to_string(direction) + " " + std::to_string(steps));
    }
    void onScrollbarPageStep(int direction, int steps) override {
        events.push_back("page " + std::to_string(direction) + " " + std::to_string(steps));
    }

    int paints = 0;
    // Painted with its top-left corner at (0, 0) over a white canvas.
    QImage picture;
    std::vector<std::string> events;

private:
    bool record(const char *what, int x, int y) {
        events.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
        return true;
    }

    std::string myCaption = "picture";
};

// A picture in which every pixel has its own colour.
QImage uniquePicture(int width, int height);

} // namespace qtviewtest

#endif // QTVIEWTESTSUPPORT_H
