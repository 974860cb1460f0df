#include "ForceQuitAction.h"

#include "Folivant.h"

void ForceQuitAction::run() {
    Folivant::instance()->quit();
}
