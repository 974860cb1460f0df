#ifndef SCRATCHFOLDER_H
#define SCRATCHFOLDER_H

// A test's own scratch folder. A name fixed in the temporary folder is
// shared by every run of the suite on the machine, so two runs at once
// write into each other's files; each folder here is made new by mkdtemp
// inside one folder of this test program's process, which goes, with all
// that the tests left in it, when the program ends.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
public:
    // A new empty folder whose name starts with PREFIX; empty when none can
    // be made.
    static std::string make(const std::string &prefix) {
        const std::string &process = processFolder();
        if (process.empty()) {
            return std::string();
        }
        std::string pattern = process + "/" + prefix;
        if (pattern.back() != '-') {
            pattern += '-';
        }
        pattern += "XXXXXX";
        return ::mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    }

private:
    struct ProcessFolder {
        std::string path;
        pid_t owner = ::getpid();
        ProcessFolder() {
            std::string pattern = testing::TempDir() + "quillo-test-XXXXXX";
            if (::mkdtemp(&pattern[0]) != nullptr) {
                path = pattern;
            }
        }
        ~ProcessFolder() {
            // A forked child that exits through here leaves its parent's
            // folder alone.
            if (!path.empty() && ::getpid() == owner) {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        }
    };

    static const std::string &processFolder() {
        static const ProcessFolder folder;
        return folder.path;
    }
};

#endif // SCRATCHFOLDER_H
