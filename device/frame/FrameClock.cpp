#include "FrameClock.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <mutex>

namespace {

struct FrameClockState {
    std::mutex lock;
    bool scaleRead = false;
    double scale = 1.0;
    QDateTime start;
    QElapsedTimer elapsed;
    std::function<QDateTime()> source;
    std::function<void(int)> sleeper;
};

FrameClockState &frameClockState() {
    static FrameClockState state;
    return state;
}

// Call with the lock held.
double frameClockScaleLocked(FrameClockState &state) {
    if (!state.scaleRead) {
        state.scaleRead = true;
        const char *text = std::getenv("QUILLO_TIME_SCALE");
        const double value = text != nullptr ? std::atof(text) : 1.0;
        state.scale = value > 0.0 ? value : 1.0;
    }
    return state.scale;
}

} // namespace

double FrameClock::timeScale() {
    FrameClockState &state = frameClockState();
    std::lock_guard<std::mutex> guard(state.lock);
    return frameClockScaleLocked(state);
}

void FrameClock::setTimeScale(double scale) {
    FrameClockState &state = frameClockState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.scaleRead = true;
    state.scale = scale > 0.0 ? scale : 1.0;
    state.start = QDateTime();
}

QDateTime FrameClock::now() {
    FrameClockState &state = frameClockState();
    std::unique_lock<std::mutex> guard(state.lock);
    if (state.source) {
        const std::function<QDateTime()> source = state.source;
        guard.unlock();
        return source();
    }
    const double scale = frameClockScaleLocked(state);
    if (scale == 1.0) {
        return QDateTime::currentDateTime();
    }
    if (!state.start.isValid()) {
        state.start = QDateTime::currentDateTime();
        state.elapsed.start();
    }
    return state.start.addMSecs(static_cast<qint64>(state.elapsed.elapsed() * scale));
}

int FrameClock::scaled(int milliseconds) {
    if (milliseconds <= 0) {
        return 0;
    }
    const double scale = timeScale();
    const int wall = static_cast<int>(milliseconds / scale);
    return wall < 1 ? 1 : wall;
}

void FrameClock::sleep(int milliseconds) {
    FrameClockState &state = frameClockState();
    std::unique_lock<std::mutex> guard(state.lock);
    const std::function<void(int)> sleeper = state.sleeper;
    guard.unlock();
    if (sleeper) {
        sleeper(milliseconds);
        return;
    }
    const int wall = scaled(milliseconds);
    if (wall > 0) {
        QThread::msleep(static_cast<unsigned long>(wall));
    }
}

void FrameClock::setSource(std::function<QDateTime()> source) {
    FrameClockState &state = frameClockState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.source = std::move(source);
}

void FrameClock::setSleeper(std::function<void(int)> sleeper) {
    FrameClockState &state = frameClockState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.sleeper = std::move(sleeper);
}
