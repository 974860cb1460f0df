/*
 * Holds the one installed manager and the path rules shared by its subclasses, which supply the
 * real-path and archive-delimiter steps these rules build on. It also records forced archive
 * types, which KXFile consults before it looks at a name's endings.
 */
#include "KXFSManager.h"

#include "KXInstanceSlot.h"
#include "KXLibrary.h"
#include "KXStringUtil.h"

KXFSManager *KXFSManager::ourInstance = nullptr;

KXFSManager &KXFSManager::Instance() {
    return *ourInstance;
}

bool KXFSManager::hasInstance() {
    return ourInstance != nullptr;
}

bool KXFSManager::installInstance(KXFSManager *manager) {
    return KXInstanceSlot::install(ourInstance, manager);
}

void KXFSManager::deleteInstance() {
    KXInstanceSlot::remove(ourInstance);
}

KXFSManager::~KXFSManager() = default;

void KXFSManager::normalize(std::string &path) const {
    const int delimiter = findArchiveFileNameDelimiter(path);
    if (delimiter == -1) {
        normalizeRealPath(path);
        return;
    }
    // Only the innermost member is split off: for /m/a.zip:b.zip:c the whole of /m/a.zip:b.zip
    // goes through normalizeRealPath.
    const std::size_t index = static_cast<std::size_t>(delimiter);
    std::string container = path.substr(0, index);
    normalizeRealPath(container);
    path = container + ':' + normalizeUnixPath(path.substr(index + 1));
}

int KXFSManager::findLastFileNameDelimiter(const std::string &path) const {
    const int archiveDelimiter = findArchiveFileNameDelimiter(path);
    // The archive delimiter wins even when a "/" follows it: /m/a.zip:dir/b gives 8, the place of
    // the ":".
    if (archiveDelimiter != -1) {
        return archiveDelimiter;
    }
    const std::size_t index = path.rfind(KXLibrary::FileNameDelimiter);
    return index == std::string::npos ? -1 : static_cast<int>(index);
}

std::string KXFSManager::replaceIllegalCharacters(const std::string &name, char replacement) {
    static const char Illegal[] = ":;<|>+\\/\"*?";
    std::string result = name;
    for (char &ch : result) {
        // NUL ends the list of characters, so the loop below can't match it and it is tested here.
        bool illegal = ch == '\0';
        for (const char *p = Illegal; !illegal && *p != '\0'; ++p) {
            illegal = ch == *p;
        }
        if (illegal) {
            ch = replacement;
        }
    }
    return result;
}

bool KXFSManager::findForcedArchiveType(const std::string &path, int &archiveType) const {
    const auto it = myForcedArchiveTypes.find(path);
    if (it == myForcedArchiveTypes.end()) {
        // The caller's archiveType is left as it was when there is no record.
        return false;
    }
    archiveType = it->second;
    return true;
}

void KXFSManager::setForcedArchiveType(const std::string &path, int archiveType) {
    myForcedArchiveTypes[path] = archiveType;
}
