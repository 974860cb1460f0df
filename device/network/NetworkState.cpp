#include "NetworkState.h"

NetworkState &NetworkState::instance() {
    static NetworkState state;
    return state;
}
