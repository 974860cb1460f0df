#ifndef KXENGINE_H
#define KXENGINE_H

// Starts the reading engine the way the device does at boot, once, with
// services as the engine's platform services: kxtool-engine starts them
// all (initEngineServices), kxtool-layout the engine's own alone
// (initEngineLibraryServices), so that it links none of the reading
// window.
void kxStartEngine(void (*services)());

#endif // KXENGINE_H
