#include "DictResourceStorage.h"

#include <QFileInfo>
#include <QString>

bool DictResourceStorage::attach(const std::string &folder) {
    if (QFileInfo(QString::fromLatin1((folder + "/res").c_str())).isDir()) {
        folder_ = folder + "/res";
        isFolder_ = 1;
        return false;
    }
    if (QFileInfo::exists(QString::fromLatin1((folder + "/res.rifo").c_str()))) {
        isFolder_ = 0;
        return false;
    }
    return true;
}

const char *DictResourceStorage::filePathFor(const std::string &key) {
    if (isFolder_ != 1) {
        return nullptr;
    }
    scratch_ = folder_ + "/" + key;
    return scratch_.c_str();
}
