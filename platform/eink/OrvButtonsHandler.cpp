#include "OrvButtonsHandler.h"

#include "BoundedWork.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "EinkLog.h"
#include "EinkRefresh.h"
#include "EinkScreen.h"

#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The driver wants every byte acknowledged before it sends the next.
constexpr unsigned long AcknowledgeRequest = 0x311;

// The handler whose bytes work on the GUI thread looks at: the newest of
// those open, so that one made and gone (a second driver of another node)
// gives the buttons back to the one before it.
std::atomic<OrvButtonsHandler *> buttonsHandlerCurrent{nullptr};
std::mutex buttonsHandlersLock;
std::vector<OrvButtonsHandler *> buttonsHandlersOpen;

bool buttonsPressWaiting() {
    OrvButtonsHandler *handler = buttonsHandlerCurrent.load();
    return handler != nullptr && handler->takeWaiting();
}

void buttonsTakePresses(std::vector<int> &presses) {
    OrvButtonsHandler *handler = buttonsHandlerCurrent.load();
    if (handler != nullptr) {
        handler->takeWaiting(&presses);
    }
}

// Called with buttonsHandlersLock held.
void buttonsInstallNewest() {
    OrvButtonsHandler *newest = buttonsHandlersOpen.empty() ? nullptr : buttonsHandlersOpen.back();
    buttonsHandlerCurrent.store(newest);
    BoundedWork::installButtons(newest != nullptr ? newest->descriptor() : -1,
                                newest != nullptr ? buttonsPressWaiting : nullptr,
                                newest != nullptr ? buttonsTakePresses : nullptr);
}

void deliverKey(QEvent::Type type, int code) {
    // A window shown or closed just before the key hands the keys on only
    // through the toolkit's queue of window events, which the loop empties
    // after it has read the buttons: emptied first, the key finds the
    // window shown last, as the device's window server routed it.
    QWindowSystemInterface::flushWindowSystemEvents();
    QWindow *window = QGuiApplication::focusWindow();
    if (window == nullptr && EinkScreen::current() != nullptr) {
        window = EinkScreen::current()->topWindow();
    }
    if (window == nullptr) {
        return;
    }
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, type, code, Qt::NoModifier, QString(), false, 1);
}

bool writeAll(int fd, const void *data, size_t size) {
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

OrvButtonsHandler::OrvButtonsHandler(const QString &device, QObject *parent)
    : QObject(parent), m_device(device) {
    if (m_device.isEmpty()) {
        m_device = QString::fromStdString(DeviceRoot::deviceNode("buttons"));
    }
    // Reading and writing: a FIFO opened so never reports an end of file
    // when the last writer goes.
    m_fd = ::open(QFile::encodeName(m_device).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        qWarning("Cannot open %s", qPrintable(m_device));
    } else {
        struct stat st;
        m_characterDevice = ::fstat(m_fd, &st) == 0 && S_ISCHR(st.st_mode);
    }
    publishDescriptor();
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this,
                &OrvButtonsHandler::readKeyboardData);
        std::lock_guard<std::mutex> lock(buttonsHandlersLock);
        buttonsHandlersOpen.push_back(this);
        buttonsInstallNewest();
    }
}

OrvButtonsHandler::~OrvButtonsHandler() {
    {
        std::lock_guard<std::mutex> lock(buttonsHandlersLock);
        const auto open = std::find(buttonsHandlersOpen.begin(), buttonsHandlersOpen.end(), this);
        if (open != buttonsHandlersOpen.end()) {
            buttonsHandlersOpen.erase(open);
            buttonsInstallNewest();
        }
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int OrvButtonsHandler::pageKeyRequest(int code) {
    switch (code) {
    case 2:
    case 11:
        return 1;
    case 14:
        return 2;
    case 15:
        return 3;
    case 4:
        return 4;
    case 10:
        return 5;
    default:
        return 0;
    }
}

QString OrvButtonsHandler::publishDescriptor() const {
    // A fixed name in a shared /tmp could be a planted link to any file of
    // ours; the folder is this user's alone and the file is made afresh.
    const std::string folder = DeviceRoot::temporary() + "/quillo-" + std::to_string(::getuid());
    const std::string path = folder + "/key_fd";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        qWarning("create %s failed", path.c_str());
        return QString();
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (dir < 0 || ::fstat(dir, &st) != 0 || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        qWarning("create %s failed: %s is not a private folder", path.c_str(), folder.c_str());
        if (dir >= 0) {
            ::close(dir);
        }
        return QString();
    }
    ::unlinkat(dir, "key_fd", 0);
    const int file =
        ::openat(dir, "key_fd", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(dir);
    if (file < 0) {
        qWarning("create %s failed", path.c_str());
        return QString();
    }
    const int value = m_fd;
    const bool written = writeAll(file, &value, sizeof value);
    ::close(file);
    if (!written) {
        qWarning("create %s failed", path.c_str());
        return QString();
    }
    return QString::fromStdString(path);
}

bool OrvButtonsHandler::takeWaiting(std::vector<int> *presses) {
    if (m_fd < 0) {
        return false;
    }
    bool press = false;
    bool taken = false;
    {
        std::lock_guard<std::mutex> lock(m_heldLock);
        unsigned char bytes[64];
        for (;;) {
            const ssize_t n = ::read(m_fd, bytes, sizeof bytes);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            for (ssize_t i = 0; i < n; ++i) {
                m_held.push_back(bytes[i]);
                if (presses != nullptr && bytes[i] >= 2 && bytes[i] <= 17) {
                    presses->push_back(bytes[i]);
                }
            }
            taken = true;
        }
        // A press taken by work before, and not handed on yet, stops this
        // work too: a page's second picture is not drawn before the key
        // that stopped its first is answered.
        for (const unsigned char byte : m_held) {
            press = press || (byte >= 2 && byte <= 17);
        }
    }
    if (taken) {
        // The device is quiet now: nothing else would hand them on.
        QMetaObject::invokeMethod(this, &OrvButtonsHandler::readKeyboardData, Qt::QueuedConnection);
    }
    return press;
}

void OrvButtonsHandler::readKeyboardData() {
    // Bytes taken while the GUI thread worked come first, in their order,
    // one a pass of the event loop as the device's own come.
    unsigned char held = 0;
    bool more = false;
    bool wasHeld = false;
    {
        std::lock_guard<std::mutex> lock(m_heldLock);
        if (!m_held.empty()) {
            held = m_held.front();
            m_held.pop_front();
            wasHeld = true;
            more = !m_held.empty();
        }
    }
    if (wasHeld) {
        if (more) {
            QMetaObject::invokeMethod(this, &OrvButtonsHandler::readKeyboardData,
                                      Qt::QueuedConnection);
        }
        handleByte(held);
        return;
    }
    unsigned char byte = 0;
    ssize_t n;
    do {
        n = ::read(m_fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 1) {
        calpageKeyFlag = 0;
        return;
    }
    handleByte(byte);
}

void OrvButtonsHandler::handleByte(unsigned char byte) {
    UiNeedDelayFresh = 1;

    int code = 0;
    bool press = false;
    if (byte >= 2 && byte <= 17) {
        code = byte;
        press = true;
    } else if (byte >= 130 && byte <= 145) {
        code = byte - 128;
    }
    // During a page count a press records what the count is to do; the
    // count uses up a page turn once it has carried it out. A release
    // records nothing then: recording the press again would turn the page
    // twice, and would undo a request the count has not reached yet.
    const int request = code != 0 ? pageKeyRequest(code) : 0;
    if (code == 0 || press || CalpageBusy != 1) {
        calpageKeyFlag = CalpageBusy == 1 ? request : 0;
    }
    qCDebug(lcEink, "buttons: byte %d code %d %s", byte, code, press ? "press" : "release");

    if (code != 0 && press) {
        KeyDownFlag = 1;
        deliverKey(QEvent::KeyPress, code);
    } else if (code != 0) {
        deliverKey(QEvent::KeyRelease, code);
        AutopoweroffType = 0;
        // While pages are counted the event loop is held up, so the screen
        // goes to the panel at once; keys 2 and 11 are handled without it.
        if (CalpageBusy == 1 && request != 1) {
            if (UiFreshMode != 0) {
                display_screen3();
            } else {
                display_screen4();
            }
        }
    }
    acknowledge();
}

void OrvButtonsHandler::acknowledge() {
    if (m_characterDevice) {
        ::ioctl(m_fd, AcknowledgeRequest, 0);
    }
    ++m_acknowledged;
}
