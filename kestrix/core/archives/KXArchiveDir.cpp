/*
 * Leaves the caller's sub-folder list untouched and separates archive from member with a colon.
 */
#include "KXArchiveDir.h"

KXArchiveDir::KXArchiveDir(const std::string &path) : KXDir(path) {}

void KXArchiveDir::collectSubDirs(std::vector<std::string> &, bool) {}

std::string KXArchiveDir::delimiter() const {
    return ":";
}
