#ifndef DETECTEDLANGUAGE_H
#define DETECTEDLANGUAGE_H

#include <string>

// A detected language code ("ru") and encoding name ("WINDOWS-1251").
class DetectedLanguage {
public:
    DetectedLanguage(const std::string &language, const std::string &encoding)
        : language(language), encoding(encoding) {}

    const std::string language;
    const std::string encoding;
};

#endif // DETECTEDLANGUAGE_H
