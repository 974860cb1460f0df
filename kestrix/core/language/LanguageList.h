#ifndef LANGUAGELIST_H
#define LANGUAGELIST_H

#include <string>
#include <vector>

// The languages the engine knows: those of the pattern archive, and Chinese.
class LanguageList {
public:
    // The framework directory's languagePatterns.zip.
    static std::string patternsArchive();
    // Sorted by bytes; built on the first call and kept for the run.
    static const std::vector<std::string> &languageCodes();
    // The "language" resource's child of that code; "????????" when absent.
    static std::string languageName(const std::string &code);

    // Forgets the codes list; for tests that change the archive.
    static void clearCodes();

private:
    LanguageList() = delete;
};

#endif // LANGUAGELIST_H
