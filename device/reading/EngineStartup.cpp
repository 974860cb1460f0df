#include "EngineStartup.h"

int initEngineServices() { return 1; }

void initReadingEngine() { initEngineServices(); }

void initLocale() {}
