#include "KXQtFSManager.h"

#include <QString>

std::string KXQtFSManager::convertFilenameToUtf8(const std::string &name) const {
    if (name.empty()) {
        return name;
    }
    // Up to the first NUL, as the toolkit reads a C string.
    const QByteArray utf8 = QString::fromLocal8Bit(name.c_str(), -1).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}
