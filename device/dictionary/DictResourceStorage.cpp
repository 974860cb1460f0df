/*
 * Detects which of the two resource forms lies in a dictionary's folder and builds paths for the
 * folder form.
 */
#include "DictResourceStorage.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

bool DictResourceStorage::attach(const std::string &folder) {
    // The folder is tested first, so it wins when both forms exist.
    if (QFileInfo(QFile::decodeName(QByteArray::fromStdString(folder + "/res"))).isDir()) {
        folder_ = folder + "/res";
        isFolder_ = 1;
        return false;
    }
    if (QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(folder + "/res.rifo")))) {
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
