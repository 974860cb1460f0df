#ifndef ORVBUTTONSHANDLER_H
#define ORVBUTTONSHANDLER_H

#include <QObject>
#include <QString>

#include <deque>
#include <mutex>
#include <vector>

class QSocketNotifier;

// The button driver: reads one byte an event from the button device and
// turns it into a key event whose key value is the device's own button code
// (2 to 17), delivered to the active window. Bytes 2 to 17 are presses,
// 130 to 145 the releases of code byte - 128; every other byte is ignored.
// Alongside it keeps the key and paging globals, and while pages are counted
// it pushes the screen to the panel itself after each release.
//
// On the device the node is the buttons' character device, which wants every
// byte acknowledged; on a desktop it may be a FIFO that a test or a script
// writes key bytes into.
class OrvButtonsHandler : public QObject {
    Q_OBJECT

public:
    // Opens the device (DeviceRoot's "buttons" node when empty) for reading
    // and writing without blocking; warns when it cannot.
    explicit OrvButtonsHandler(const QString &device = QString(), QObject *parent = nullptr);
    ~OrvButtonsHandler() override;

    QString device() const { return m_device; }
    int descriptor() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Bytes read and acknowledged so far.
    int acknowledged() const { return m_acknowledged; }

    // The page-key request a button code makes while pages are counted.
    static int pageKeyRequest(int code);

    // Publishes the descriptor (a native int) for another process in a
    // private folder of the device's /tmp that only this user can enter; the
    // file is created afresh and exclusively. Returns the file's path, empty
    // when it could not be written.
    QString publishDescriptor() const;

    // Takes the bytes that wait on the device, to be handed on in their
    // order when the event loop runs next, and tells whether a press is
    // among the bytes taken and not handed on yet: work that holds up the
    // GUI thread (a picture drawn, a page rendered) stops for it
    // (BoundedWork). Any thread. presses, when given, gets the codes of the
    // presses among the bytes this call took, in their order.
    bool takeWaiting(std::vector<int> *presses = nullptr);

public slots:
    void readKeyboardData();

private:
    void handleByte(unsigned char byte);
    void acknowledge();

    std::mutex m_heldLock;
    std::deque<unsigned char> m_held;

    QString m_device;
    int m_fd = -1;
    bool m_characterDevice = false;
    QSocketNotifier *m_notifier = nullptr;
    int m_acknowledged = 0;
};

#endif // ORVBUTTONSHANDLER_H
