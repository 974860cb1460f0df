#ifndef KXLIBRARY_H
#define KXLIBRARY_H

#include <string>

// Where the engine's files are and which language is in use. No instances:
// every member is a global for the whole run.
class KXLibrary {
public:
    static const std::string FileNameDelimiter; // "/"
    static const std::string PathDelimiter;     // ":" between folders of a folder list
    static const std::string EndOfLine;         // "\n"

    static std::string BaseDirectory;      // /qte/share under the device root
    static std::string FrameworkDirectory; // BaseDirectory/kestrix, set at engine start-up
    static std::string ApplicationName;
    static std::string ImageDirectory;
    static std::string ApplicationImageDirectory;
    static std::string ApplicationDirectory;
    static std::string UserDirectory;
    static std::string DefaultFilesPrefix;

    // Language "zh" and the framework folder: the engine start-up's first steps.
    static void initFramework();
    // The application's folders, set again by every engine application.
    static void initPaths(const std::string &applicationName);
    static std::string replaceApplicationName(const std::string &templateText);

    // Never empty: the locale's language, else "en".
    static std::string language();
    // May be empty.
    static std::string country();
    static void setLanguage(const std::string &language);
    static void setCountry(const std::string &country);

    // The platform's reader of the messages locale: it sets the language
    // and country through the setters above. Called at most once a run,
    // when language() or country() first finds its value empty.
    using LocaleReader = void (*)();
    static void setLocaleReader(LocaleReader reader);

    // Forgets language, country and whether the locale was read (tests).
    static void resetLocale();

private:
    static void readLocaleOnce();

    static std::string ourLanguage;
    static std::string ourCountry;
    static bool ourIsLocaleRead;
    static LocaleReader ourLocaleReader;
};

#endif // KXLIBRARY_H
