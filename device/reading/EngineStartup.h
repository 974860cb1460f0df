#ifndef ENGINESTARTUP_H
#define ENGINESTARTUP_H

// The reading engine's platform services, made once at boot on the start-up
// loader thread before anything else uses the engine.

// The whole start-up of the reading engine: installs initLocale as the
// engine library's locale reader and runs initEngineServices.
void initReadingEngine();
// Library language and framework folder, then the file-system manager
// (installed once for the whole run), the engine's library services
// below, the device's default font and the reading window's page state.
// Returns 1.
int initEngineServices();
// The engine's own services of initEngineServices: the framework folder,
// options store, file-system and image managers, paint context, width and
// page-start tables, format plug-ins and iconv, without the reading
// window's state and the device's settings (kxtool's layout program starts
// these alone).
void initEngineLibraryServices();
// Reads the messages locale of the environment into the engine library's
// language and country. Called by the engine library at most once a run.
void initLocale();

#endif // ENGINESTARTUP_H
