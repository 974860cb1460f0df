/*
 * Passes its path to KXDir, which normalises it, and supplies the disk delimiter.
 */
#include "KXFSDir.h"

#include "KXLibrary.h"

KXFSDir::KXFSDir(const std::string &path) : KXDir(path) {}

std::string KXFSDir::delimiter() const {
    return KXLibrary::FileNameDelimiter;
}
