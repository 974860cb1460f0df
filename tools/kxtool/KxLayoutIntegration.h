#ifndef KXLAYOUTINTEGRATION_H
#define KXLAYOUTINTEGRATION_H

#include <qpa/qplatformintegration.h>

#include <memory>

class QPlatformFontDatabase;
class QPlatformScreen;

// The toolkit platform kxtool lays books out on, compiled into it: one
// screen that is never shown, the fonts the font library's configuration
// names (the device's: DeviceFonts), no windows, OpenGL or display server.
// Its screen is the one kxtool laid out on before it had its own platform
// (the toolkit's "offscreen" plug-in's), so that page counts, texts and
// pictures stay as they were; now they no longer depend on which plug-in
// QT_QPA_PLATFORM names.
class KxLayoutIntegration : public QPlatformIntegration {
public:
    // Makes this the platform, with its theme, of the GUI application made
    // next; before one is made, once.
    static void install();

    KxLayoutIntegration();
    ~KxLayoutIntegration() override;
    KxLayoutIntegration(const KxLayoutIntegration &) = delete;
    KxLayoutIntegration &operator=(const KxLayoutIntegration &) = delete;

    void initialize() override;
    bool hasCapability(Capability capability) const override;
    QPlatformWindow *createPlatformWindow(QWindow *window) const override;
    QPlatformBackingStore *createPlatformBackingStore(QWindow *window) const override;
    QAbstractEventDispatcher *createEventDispatcher() const override;
    QPlatformFontDatabase *fontDatabase() const override;

private:
    std::unique_ptr<QPlatformFontDatabase> m_fontDatabase;
    QPlatformScreen *m_screen = nullptr;
};

#endif // KXLAYOUTINTEGRATION_H
