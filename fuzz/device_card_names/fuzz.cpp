// The names a card brings: each line of the input a path below the card
// (its "/"s make folders), made as empty files and walked by the package
// walk and the media index; the names also go through the pinyin keys and
// order, as bytes (GBK) and as text.
#include "../support/DeviceFuzz.h"

#include "MediaIndex.h"
#include "PackageWalk.h"
#include "PinyinSortKey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Makes the line's file below the folder; false for a line the file system
// cannot take as a relative path.
bool makeCardFile(const std::string &folder, const std::string &line) {
    std::string relative;
    std::istringstream parts(line);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == ".." || part.size() > 200 ||
            part.find('\0') != std::string::npos) {
            continue;
        }
        relative += relative.empty() ? part : "/" + part;
    }
    if (relative.empty() || relative.size() > 1000) {
        return false;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return false;
    }
    std::ofstream(path.string(), std::ios::binary);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    deviceFuzzCheck(PinyinSortKey::makePinyinKey(bytes).size() <= PinyinSortKey::MaxKeyBytes);
    deviceFuzzCheck(PinyinSortKey::keyOfName(QString::fromUtf8(bytes)).size() <=
                    PinyinSortKey::MaxKeyBytes);

    QStringList names;
    QStringList positions;
    for (const QByteArray &line : bytes.split('\n')) {
        names << QString::fromUtf8(line);
    }
    QStringList sorted = names;
    PinyinSortKey::sortListByPinyin(sorted, positions);
    deviceFuzzCheck(sorted.size() == names.size() && positions.size() == names.size());
    positions.clear();
    PinyinSortKey::sortFileListByPinyin(sorted, positions);
    deviceFuzzCheck(sorted.size() == names.size() && positions.size() == names.size());

    clearDeviceFuzzFolder(DeviceRoot::sdCardMountPoint() + "");
    clearDeviceFuzzFolder(DeviceRoot::flashMountPoint() + "");
    const std::string card = DeviceRoot::sdCard();
    int made = 0;
    std::istringstream lines(std::string(reinterpret_cast<const char *>(data), size));
    for (std::string line; std::getline(lines, line) && made < 40;) {
        made += makeCardFile(card, line) ? 1 : 0;
    }
    const QList<QByteArray> packages = PackageWalk::walkStorages(
        {QByteArrayLiteral(".vqk"), QByteArrayLiteral(".pdf")}, PackageWalk::Letters::AnyCase);
    for (const QByteArray &path : packages) {
        deviceFuzzCheck(
            path.startsWith(QByteArray::fromStdString(DeviceRoot::sdCardMountPoint() + "/")) &&
            !path.contains('\n'));
        PackageWalk::toText(path);
    }
    std::vector<std::string> files;
    MediaIndex::listFilesRecursively(card, DeviceRoot::sdCardMountPoint(), files);
    deviceFuzzCheck(int(files.size()) <= made);
    MediaIndex::sectionsFor(files);
    MediaIndex::buildMediaIndex();
    return 0;
}
