/*
 * Builds the platform's parts and ties them together. initialize() picks a transport from the
 * parameters, lends the same raw pointer to the chip library and the screen, and makes the button
 * handler last; the create methods then give Qt new windows, backing stores, a dispatcher and a
 * theme on request. The transport is owned here and only borrowed elsewhere, so teardown has to
 * detach the borrowers before the members are destroyed.
 */
#include "EinkIntegration.h"

#include "DeviceRoot.h"
#include "EinkBackingStore.h"
#include "EinkEventDispatcher.h"
#include "EinkFramebufferTransport.h"
#include "EinkScreen.h"
#include "EinkSimulator.h"
#include "EinkTheme.h"
#include "EinkWindow.h"
#include "OrvButtonsHandler.h"
#include "bs_chip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtFontDatabaseSupport/private/qgenericunixfontdatabase_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <sys/stat.h>

#ifndef QUILLO_EINK_DEFAULT_CONTROLLER
#define QUILLO_EINK_DEFAULT_CONTROLLER "simulator"
#endif

namespace {

// Set by the constructor; the destructor clears it only while it still points to the object being
// destroyed, so a newer instance stays registered.
EinkIntegration *runningIntegration = nullptr;

// A simulated device gets a FIFO for its buttons, so that scripts and tests
// can press them by writing key bytes, and the /tmp the driver publishes in.
void prepareSimulatedDevice(const QString &buttons) {
    QDir().mkpath(QString::fromStdString(DeviceRoot::temporary()));
    // Whatever already stands at this path is kept, such as the FIFO of an earlier run.
    if (QFileInfo::exists(buttons)) {
        return;
    }
    QDir().mkpath(QFileInfo(buttons).absolutePath());
    if (::mkfifo(QFile::encodeName(buttons).constData(), 0600) != 0) {
        qWarning("eink: cannot create the button FIFO %s", qPrintable(buttons));
    }
}

} // namespace

EinkIntegration::EinkIntegration(const QStringList &parameters) : m_parameters(parameters) {
    runningIntegration = this;
}

EinkIntegration::~EinkIntegration() {
    m_buttons.reset();
    if (m_screen != nullptr) {
        // Qt deletes the platform screen in this call, which is why m_screen is a plain pointer
        // and is only set to null afterwards. The transport the screen borrows is still alive
        // here.
        QWindowSystemInterface::handleScreenRemoved(m_screen);
        m_screen = nullptr;
    }
    // The chip library keeps a raw pointer. It is reset only if it is still this transport, so one
    // installed by somebody else since then is left in place.
    if (bs_chip::instance().transport() == m_transport.get()) {
        bs_chip::instance().setTransport(nullptr);
    }
    if (runningIntegration == this) {
        runningIntegration = nullptr;
    }
}

EinkIntegration *EinkIntegration::instance() {
    return runningIntegration;
}

QString EinkIntegration::parameter(const QString &name) const {
    // The equals sign belongs to the prefix, so a search for "fb" takes "/dev/fb1" from
    // "fb=/dev/fb1" but does not match "fbx=1". The first match wins, and an empty value looks the
    // same to callers as a missing parameter.
    const QString prefix = name + QLatin1Char('=');
    for (const QString &p : m_parameters) {
        if (p.startsWith(prefix)) {
            return p.mid(prefix.size());
        }
    }
    return QString();
}

void EinkIntegration::initialize() {
    QString controller = parameter(QStringLiteral("controller"));
    if (controller.isEmpty()) {
        controller = QStringLiteral(QUILLO_EINK_DEFAULT_CONTROLLER);
    }
    QString buttons = parameter(QStringLiteral("buttons"));
    if (buttons.isEmpty()) {
        buttons = QString::fromStdString(DeviceRoot::deviceNode("buttons"));
    }

    if (controller == QLatin1String("framebuffer")) {
        QString fb = parameter(QStringLiteral("fb"));
        if (fb.isEmpty()) {
            fb = QString::fromStdString(DeviceRoot::deviceNode("fb0"));
        }
        auto transport = std::make_unique<EinkFramebufferTransport>();
        if (!transport->open(QFile::encodeName(fb).toStdString())) {
            // A failed open only warns: the transport is still installed, with descriptor -1, and
            // start-up goes on.
            qWarning("eink: cannot open the frame-buffer device %s", qPrintable(fb));
        }
        m_transport = std::move(transport);
    } else {
        if (controller != QLatin1String("simulator")) {
            qWarning("eink: unknown controller \"%s\", using the simulator",
                     qPrintable(controller));
        }
        auto simulator = std::make_unique<EinkSimulator>(EinkScreen::Width, EinkScreen::Height);
        QString frames = parameter(QStringLiteral("frames"));
        if (frames.isEmpty()) {
            frames = qEnvironmentVariable("QUILLO_EINK_FRAMES");
        }
        simulator->setFramesFolder(frames);
        // Taken before the move below gives ownership to m_transport; on the frame-buffer branch
        // it stays null.
        m_simulator = simulator.get();
        m_transport = std::move(simulator);
        prepareSimulatedDevice(buttons);
    }
    bs_chip::instance().setTransport(m_transport.get());

    m_fontDatabase = std::make_unique<QGenericUnixFontDatabase>();
    m_screen = new EinkScreen(m_transport.get());
    // Qt hears of the screen only once its memory has been allocated; the second argument makes it
    // the primary screen.
    if (m_screen->initialize()) {
        QWindowSystemInterface::handleScreenAdded(m_screen, true);
    }
    m_buttons = std::make_unique<OrvButtonsHandler>(buttons);
}

bool EinkIntegration::hasCapability(Capability capability) const {
    switch (capability) {
    case ThreadedPixmaps:
        return true;
    // The base class would answer true here, so this case must stay explicit.
    case WindowManagement:
        return false;
    default:
        return QPlatformIntegration::hasCapability(capability);
    }
}

QPlatformWindow *EinkIntegration::createPlatformWindow(QWindow *window) const {
    return new EinkWindow(window);
}

QPlatformBackingStore *EinkIntegration::createPlatformBackingStore(QWindow *window) const {
    return new EinkBackingStore(window);
}

QAbstractEventDispatcher *EinkIntegration::createEventDispatcher() const {
    return new EinkEventDispatcher;
}

QPlatformFontDatabase *EinkIntegration::fontDatabase() const {
    return m_fontDatabase.get();
}

QStringList EinkIntegration::themeNames() const {
    return {QStringLiteral("eink")};
}

QPlatformTheme *EinkIntegration::createPlatformTheme(const QString &name) const {
    if (name == QLatin1String("eink")) {
        return new EinkTheme;
    }
    return QPlatformIntegration::createPlatformTheme(name);
}
