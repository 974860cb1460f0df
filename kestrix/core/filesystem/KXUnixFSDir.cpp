/*
 * Lists a disk folder by examining its entries one by one; both public listings run the same loop
 * and differ only in the file type they keep. Bare names are appended to the caller's vector,
 * which is not cleared first, and a folder that cannot be opened adds nothing.
 */
#include "KXUnixFSDir.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

KXUnixFSDir::KXUnixFSDir(const std::string &path) : KXFSDir(path) {}

void KXUnixFSDir::collectSubDirs(std::vector<std::string> &names, bool followLinks) {
    collect(names, followLinks, true);
}

void KXUnixFSDir::collectFiles(std::vector<std::string> &names, bool followLinks) {
    collect(names, followLinks, false);
}

void KXUnixFSDir::collect(std::vector<std::string> &names, bool followLinks, bool directories) {
    DIR *folder = opendir(path().c_str());
    if (folder == nullptr) {
        return;
    }
    const std::string prefix = path() + delimiter();
    while (const dirent *entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const std::string itemPath = prefix + entry->d_name;
        struct stat status;
        // With lstat a link is judged as itself, neither folder nor regular file, so it drops out
        // of both listings.
        const int result =
            followLinks ? stat(itemPath.c_str(), &status) : lstat(itemPath.c_str(), &status);
        if (result != 0) {
            continue;
        }
        if (directories ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode)) {
            names.push_back(entry->d_name);
        }
    }
    closedir(folder);
}
