#ifndef KXENGINE_H
#define KXENGINE_H

// Starts the reading engine the way the device does at boot, once.
void kxStartEngine();

#endif // KXENGINE_H
