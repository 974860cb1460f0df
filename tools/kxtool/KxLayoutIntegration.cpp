#include "KxLayoutIntegration.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtEventDispatcherSupport/private/qunixeventdispatcher_qpa_p.h>
#include <QtFontDatabaseSupport/private/qgenericunixfontdatabase_p.h>
#include <QtGlobal>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include "KxLocaleCodec.h"

namespace {

// The screen every measure in points is converted by: 800x600 pixels of 32
// bits, 100 dots an inch (203.2 x 152.4 mm) and one device pixel a pixel.
class KxLayoutScreen : public QPlatformScreen {
public:
    QRect geometry() const override { return QRect(0, 0, 800, 600); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QSizeF physicalSize() const override { return QSizeF(203.2, 152.4); }
    QDpi logicalDpi() const override { return QDpi(100, 100); }
    QDpi logicalBaseDpi() const override { return QDpi(96, 96); }
    qreal devicePixelRatio() const override { return 1; }
};

// No fonts or palette of its own (the application's font is the font
// library's default); its style name is the one kxtool's pages had before.
class KxLayoutTheme : public QPlatformTheme {
public:
    QVariant themeHint(ThemeHint hint) const override {
        if (hint == StyleNames) {
            return QStringList(QStringLiteral("fusion"));
        }
        return QPlatformTheme::themeHint(hint);
    }
};

} // namespace

void KxLayoutIntegration::install() {
    // The toolkit, left to make its platform as the application is made,
    // opens every platform plug-in of the host to read their names, then
    // loads the one named: 1.5 M instructions, a seventh of a start of
    // kxtool-layout, and 50 page faults. Given before the application, the
    // platform, its theme and its name are taken as they stand and no
    // plug-in is looked for; the application deletes them. The toolkit's
    // scaling is taken as done, as it is with none of its variables set, so
    // that QT_SCALE_FACTOR and the like scale nothing, and its override of
    // the screen's resolution is dropped: text drawn in points keeps the
    // size kxtool's screen gives it.
    if (QGuiApplicationPrivate::platform_integration != nullptr) {
        return;
    }
    qunsetenv("QT_FONT_DPI");
    QGuiApplicationPrivate::highDpiScalingUpdated = true;
    QGuiApplicationPrivate::platform_integration = new KxLayoutIntegration;
    QGuiApplicationPrivate::platform_theme = new KxLayoutTheme;
    QGuiApplicationPrivate::platform_name = new QString(QStringLiteral("kxtool"));
    KxLocaleCodec::install();
}

KxLayoutIntegration::KxLayoutIntegration() = default;

KxLayoutIntegration::~KxLayoutIntegration() {
    if (m_screen != nullptr) {
        QWindowSystemInterface::handleScreenRemoved(m_screen);
    }
}

void KxLayoutIntegration::initialize() {
    m_fontDatabase = std::make_unique<QGenericUnixFontDatabase>();
    m_screen = new KxLayoutScreen;
    QWindowSystemInterface::handleScreenAdded(m_screen, true);
}

bool KxLayoutIntegration::hasCapability(Capability capability) const {
    return capability == ThreadedPixmaps || capability == MultipleWindows ||
           QPlatformIntegration::hasCapability(capability);
}

// kxtool draws pages into images only; a window, were one made, is shown
// nowhere and has nothing to draw into.
QPlatformWindow *KxLayoutIntegration::createPlatformWindow(QWindow *window) const {
    return new QPlatformWindow(window);
}

QPlatformBackingStore *KxLayoutIntegration::createPlatformBackingStore(QWindow *) const {
    return nullptr;
}

QAbstractEventDispatcher *KxLayoutIntegration::createEventDispatcher() const {
    return new QUnixEventDispatcherQPA;
}

QPlatformFontDatabase *KxLayoutIntegration::fontDatabase() const {
    return m_fontDatabase.get();
}
