#ifndef FVFULLSCREENACTION_H
#define FVFULLSCREENACTION_H

#include "KXApplication.h"

// The reading application's full-screen switch: the device is always
// full screen.
class FVFullscreenAction : public KXApplication::FullscreenAction {};

#endif // FVFULLSCREENACTION_H
