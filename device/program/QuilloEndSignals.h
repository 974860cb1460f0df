#ifndef QUILLOENDSIGNALS_H
#define QUILLOENDSIGNALS_H

#include <QObject>

class QSocketNotifier;

// The signals that end the program from outside (the system's power-off
// tool and init send SIGTERM, a terminal SIGINT or SIGHUP): taken on the
// GUI thread, they finish the program's threads, so that what they were
// handed (a package's registration, the place of the book read) is
// written, and then end the program as the signal would have.
class QuilloEndSignals : public QObject {
public:
    explicit QuilloEndSignals(QObject *parent);
    ~QuilloEndSignals() override;

private:
    void ended();

    QSocketNotifier *notifier_ = nullptr;
};

#endif // QUILLOENDSIGNALS_H
