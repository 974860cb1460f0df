#ifndef LANGUAGESWITCH_H
#define LANGUAGESWITCH_H

class QTranslator;

// The application's one translator.
QTranslator &languageTranslator();
// Replaces the installed catalogue by the language's (English for both
// English entries, Russian; the other languages have none, and the program's
// own texts show). True when a catalogue was installed.
bool installLanguage(int flagLang);

#endif // LANGUAGESWITCH_H
