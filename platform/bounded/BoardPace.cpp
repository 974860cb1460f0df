/*
 * Stretches time limits by one factor shared by the whole process, held in an atomic.
 */
#include "BoardPace.h"

#include <atomic>
#include <climits>

namespace {

std::atomic<int> boardPaceFactor{BoardPace::Device};

int boardPaceTimes(int measured, int factor) {
    // Multiplied in a wider type, so a huge limit ends at INT_MAX instead of overflowing; 2000 at
    // factor 5 gives 10000.
    const long long scaled = static_cast<long long>(measured) * factor;
    return scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
}

} // namespace

int BoardPace::factor() {
    return boardPaceFactor.load();
}

void BoardPace::setFactor(int factor) {
    // At least 1, so limits are never shortened.
    boardPaceFactor.store(factor < 1 ? 1 : factor);
}

int BoardPace::milliseconds(int measured) {
    return boardPaceTimes(measured, factor());
}

int BoardPace::seconds(int measured) {
    return boardPaceTimes(measured, factor());
}
