#ifndef FUZZTEMPFOLDER_H
#define FUZZTEMPFOLDER_H

// A folder of the fuzz process's own below the temporary folder, for the
// files a reader must be given by path: made at the first call and removed,
// with all it holds, when the process ends. The tests run every target on
// its seeds at each run, and the folders (or files named by process) they
// left before piled up by the hundred.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string &fuzzTempFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-fuzz-files-XXXXXX").string();
        if (::mkdtemp(&pattern[0]) == nullptr) {
            __builtin_trap();
        }
        return pattern;
    }();
    // Registered after the name was made, so run before it is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code error;
                                          std::filesystem::remove_all(fuzzTempFolder(), error);
                                      }) == 0;
    static_cast<void>(removedAtExit);
    return folder;
}

// A path below that folder.
inline std::string fuzzTempPath(const std::string &name) {
    return fuzzTempFolder() + "/" + name;
}

#endif // FUZZTEMPFOLDER_H
