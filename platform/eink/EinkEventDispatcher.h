#ifndef EINKEVENTDISPATCHER_H
#define EINKEVENTDISPATCHER_H

#include <QtEventDispatcherSupport/private/qunixeventdispatcher_qpa_p.h>

// The GUI thread's event dispatcher. Every pass of the event loop first
// pushes what the previous pass drew to the panel, and a pass that is about
// to wait for new events pushes what it drew itself, so the panel never
// lags behind an idle program. The pending flag of the screen merges all the
// repaints in between into one update.
class EinkEventDispatcher : public QUnixEventDispatcherQPA {
public:
    explicit EinkEventDispatcher(QObject *parent = nullptr);

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
};

#endif // EINKEVENTDISPATCHER_H
