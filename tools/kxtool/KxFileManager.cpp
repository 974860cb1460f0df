/*
 * Passes file names through unchanged, whatever encoding they are in.
 */
#include "KxFileManager.h"

std::string KxFileManager::convertFilenameToUtf8(const std::string &name) const {
    return name;
}
