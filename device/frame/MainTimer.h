#ifndef MAINTIMER_H
#define MAINTIMER_H

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>

#include "EinkGlobals.h"

// The polling timer's state flags, owned by the frame.
// 1 while a key or a message is being handled: the home keys are dropped and
// the timer's idle checks are skipped.
extern int32_t SlotpressBusy;
// TimerNeedFresh (EinkGlobals.h): the step the reading engine asks the timer
// for (1, 2, 5), or a timer state (6 power-off pending, 13 the first tick
// after start-up has run).
// 0 first start-up in progress, 2 reload after a card insertion, 1 ready.
extern std::atomic<uint8_t> FileInfoInitState;
// A USB cable is taken in hand (charge-only included).
extern int32_t usbConnectFlag;
// 1 the cable is for charging only, 0 data transfer.
extern uint8_t HotPowerPluginFlag;

// The one polling timer of the device application. The main window owns it
// and connects tick() to its tick handler; every key handler stops it first
// and starts it again last, through the static calls, which do nothing
// while no main timer exists.
class MainTimer : public QObject {
    Q_OBJECT

public:
    explicit MainTimer(QObject *parent = nullptr);
    ~MainTimer() override;

    static MainTimer *instance();

    // The interval the next start uses, by the system state.
    static int nextInterval();

    // (Re)starts the timer with nextInterval(); stops it.
    void start();
    // Starts with a given interval (the first tick comes after 2 ms).
    void startWith(int milliseconds);
    void stop();
    bool isActive() const;
    int interval() const;

    static void startMainTimer();
    static void stopMainTimer();

signals:
    void tick();

private:
    QTimer m_timer;
};

#endif // MAINTIMER_H
