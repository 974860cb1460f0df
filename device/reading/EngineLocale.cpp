// The engine's locale reader, apart from the rest of its start-up: kxtool
// reads books with it in a program that loads no toolkit.

#include <clocale>
#include <string>

#include "EngineStartup.h"
#include "KXLibrary.h"

void initLocale() {
    const char *locale = std::setlocale(LC_MESSAGES, "");
    if (locale == nullptr) {
        return;
    }
    std::string name = locale;
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    // "C" and "POSIX" name no language: the engine then falls back to its
    // default instead of taking "C" for a language code.
    if (name.empty() || name == "C" || name == "POSIX") {
        return;
    }
    const std::size_t separator = name.find_first_of("_-");
    if (separator == std::string::npos) {
        KXLibrary::setLanguage(name);
        return;
    }
    const std::string language = name.substr(0, separator);
    std::string country = name.substr(separator + 1);
    if (language == "es" && country != "ES") {
        country = "LA";
    }
    KXLibrary::setLanguage(language);
    KXLibrary::setCountry(country);
}
