#ifndef ENGINESTARTUP_H
#define ENGINESTARTUP_H

// The reading engine's platform services, made once at boot on the start-up
// loader thread before anything else uses the engine.

// The whole start-up of the reading engine: installs initLocale as the
// engine library's locale reader and runs initEngineServices.
void initReadingEngine();
// Library language and framework folder, then the file-system manager
// (installed once for the whole run). Returns 1.
int initEngineServices();
// Reads the messages locale of the environment into the engine library's
// language and country. Called by the engine library at most once a run.
void initLocale();

#endif // ENGINESTARTUP_H
