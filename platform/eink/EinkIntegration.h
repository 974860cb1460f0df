#ifndef EINKINTEGRATION_H
#define EINKINTEGRATION_H

#include <QString>
#include <QStringList>
#include <qpa/qplatformintegration.h>

#include <memory>

class EinkScreen;
class EinkSimulator;
class EinkTransport;
class OrvButtonsHandler;
class QPlatformFontDatabase;

// The "eink" platform: the e-paper screen, the button driver as the only
// keyboard and the event dispatcher that refreshes the panel once per pass.
// Here and only here is decided whether the controller is the device's
// (ioctls on the frame-buffer device) or the simulated one of a desktop.
//
// Parameters after "eink:", separated by ":":
//   controller=framebuffer|simulator  the controller (default: by the build)
//   fb=PATH       the frame-buffer device (default: DeviceRoot's /dev/fb0)
//   buttons=PATH  the button device (default: DeviceRoot's /dev/buttons)
//   frames=DIR    the simulator writes each panel update as a PNG there
//                 (default: the environment variable QUILLO_EINK_FRAMES)
class EinkIntegration : public QPlatformIntegration {
public:
    explicit EinkIntegration(const QStringList &parameters);
    ~EinkIntegration() override;
    EinkIntegration(const EinkIntegration &) = delete;
    EinkIntegration &operator=(const EinkIntegration &) = delete;

    // The running platform, or null when another one runs.
    static EinkIntegration *instance();

    void initialize() override;
    bool hasCapability(Capability capability) const override;
    QPlatformWindow *createPlatformWindow(QWindow *window) const override;
    QPlatformBackingStore *createPlatformBackingStore(QWindow *window) const override;
    QAbstractEventDispatcher *createEventDispatcher() const override;
    QPlatformFontDatabase *fontDatabase() const override;
    QStringList themeNames() const override;
    QPlatformTheme *createPlatformTheme(const QString &name) const override;

    EinkScreen *screen() const { return m_screen; }
    // The simulated controller; null on the device.
    EinkSimulator *simulator() const { return m_simulator; }
    OrvButtonsHandler *buttons() const { return m_buttons.get(); }

private:
    QString parameter(const QString &name) const;

    QStringList m_parameters;
    std::unique_ptr<EinkTransport> m_transport;
    EinkSimulator *m_simulator = nullptr;
    EinkScreen *m_screen = nullptr;
    std::unique_ptr<OrvButtonsHandler> m_buttons;
    std::unique_ptr<QPlatformFontDatabase> m_fontDatabase;
};

#endif // EINKINTEGRATION_H
