/*
 * Gives language tests whole-file byte access, temporary directories, zip bytes built in memory
 * and a scope object that swaps the process-wide framework directory. The scope installs the test
 * file manager before it sets the directory, and it clears the cached state on entry and again on
 * exit. A test therefore has to keep the scope alive for as long as it relies on that directory.
 */
#ifndef LANGUAGETESTSUPPORT_H
#define LANGUAGETESTSUPPORT_H

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "../archives/ArchiveTestSupport.h"
#include "../filesystem/KXTestFSManager.h"
#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXStatisticsXMLReader.h"
#include "LanguageDetector.h"
#include "LanguageList.h"

namespace languagetest {

// A file that cannot be opened reads as an empty string, the same result as an empty file.
inline std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// An existing file is replaced, not appended to; the parent folder must already exist.
inline void writeFile(const std::string &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline std::string makeTempDir() {
    std::string pattern = (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
    pattern += "/kxlanguageXXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const char *made = mkdtemp(name.data());
    // An empty string means that the directory could not be made.
    return made != nullptr ? std::string(made) : std::string();
}

// Points the framework directory somewhere for one test and forgets every
// cached pattern and code list on both sides, so tests do not see each
// other's archives.
class FrameworkDirectoryScope {
public:
    explicit FrameworkDirectoryScope(const std::string &directory)
        : mySaved(KXLibrary::FrameworkDirectory) {
        installTestFSManager();
        KXLibrary::FrameworkDirectory = directory;
        KXStatisticsXMLReader::clearCache();
        LanguageList::clearCodes();
    }
    ~FrameworkDirectoryScope() {
        KXLibrary::FrameworkDirectory = mySaved;
        KXStatisticsXMLReader::clearCache();
        LanguageList::clearCodes();
        // This and the flag below go back to fixed values, not to what they held before the scope.
        LanguageDetector::setInterfaceLanguageFunction(nullptr);
        byteOrderMarkFlag = 0;
    }

private:
    std::string mySaved;
};

// A zip archive of stored entries, as the engine's zip reader walks it.
inline std::string zipOf(const std::vector<std::pair<std::string, std::string>> &entries) {
    std::string bytes;
    for (const auto &entry : entries) {
        bytes += archivetest::storedEntry(entry.first, entry.second).bytes();
    }
    return bytes + archivetest::centralDirectoryStart();
}

inline std::string stagedFrameworkDirectory() {
    return DeviceRoot::qteShare() + "/kestrix";
}

} // namespace languagetest

#endif // LANGUAGETESTSUPPORT_H
