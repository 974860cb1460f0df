#include "QuitAction.h"

#include "Folivant.h"

void QuitAction::run() {
    Folivant::instance()->closeView();
}
