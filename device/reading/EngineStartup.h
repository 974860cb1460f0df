#ifndef ENGINESTARTUP_H
#define ENGINESTARTUP_H

// The reading engine's platform services, made once at boot on the start-up
// loader thread before anything else uses the engine.

// The whole start-up of the reading engine (runs initEngineServices).
void initReadingEngine();
// Library language and framework folder, options store manager, file-system
// and image managers, iconv converter provider. Returns 1.
int initEngineServices();
// Reads the messages locale into the engine library's language and country.
void initLocale();

#endif // ENGINESTARTUP_H
