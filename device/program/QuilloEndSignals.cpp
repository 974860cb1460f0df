#include "QuilloEndSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "BackgroundThreads.h"

namespace {

constexpr int QuilloEndSignalList[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe the handler writes the signal's number into; the GUI thread
// reads it. Only a write is safe in a handler.
int quilloEndSignalPipe[2] = {-1, -1};

void quilloEndSignalHandler(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (::write(quilloEndSignalPipe[1], &byte, 1) < 0) {
        // The pipe is full: a signal is already on its way.
    }
    errno = saved;
}

} // namespace

QuilloEndSignals::QuilloEndSignals(QObject *parent) : QObject(parent) {
    if (::pipe2(quilloEndSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        quilloEndSignalPipe[0] = quilloEndSignalPipe[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(quilloEndSignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { ended(); });
    struct sigaction action = {};
    action.sa_handler = quilloEndSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : QuilloEndSignalList) {
        ::sigaction(number, &action, nullptr);
    }
}

QuilloEndSignals::~QuilloEndSignals() {
    for (const int number : QuilloEndSignalList) {
        ::signal(number, SIG_DFL);
    }
}

void QuilloEndSignals::ended() {
    unsigned char number = 0;
    if (::read(quilloEndSignalPipe[0], &number, 1) != 1) {
        return;
    }
    notifier_->setEnabled(false);
    BackgroundThreads::finishAll();
    // Ended as the signal ends a program that does not take it: whoever
    // waits for it sees which.
    ::signal(number, SIG_DFL);
    ::raise(number);
}
