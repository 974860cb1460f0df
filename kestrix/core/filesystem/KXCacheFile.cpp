#include "KXCacheFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "KXFile.h"
#include "KXOutputStream.h"

bool KXCacheFile::write(const std::string &folder, const std::string &path, const void *bytes,
                        std::size_t size) {
    const std::string parent = folder.substr(0, folder.find_last_of('/'));
    if ((!parent.empty() && ::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) ||
        (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)) {
        return false;
    }
    const KXSharedPtr<KXOutputStream> out = KXFile(path).openOutputStream();
    if (out.isNull() || !out->open()) {
        return false;
    }
    out->write(static_cast<const char *>(bytes), size);
    out->close();
    return true;
}
