// Store package delivery from untrusted bytes: the package indexed and each
// of its members fetched (pages as text, pictures as bytes, the cover to
// disk), the same through the store's unpacker call, and the package's
// cover file (the input's second part) read for its authors and type.
// Whatever the package holds, nothing is written outside its folder.
#include "../support/DeviceFuzz.h"

#include "CoverFileInfo.h"
#include "StorePackage.h"
#include "StorePackageGlobals.h"
#include "StorePackageUnpacker.h"
#include "StorePageJson.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int unpack(const QString &package, const QString &member) {
    QByteArray arguments[] = {"lzop_acce", "-x", QFile::encodeName(package),
                              QFile::encodeName(member)};
    char *argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                    arguments[3].data(), nullptr};
    return test::Lzop_File(4, argv);
}

// Every file below the root lies in the package folder or is the package
// (or the simulated board's log).
void checkNothingOutside(const std::string &folder, const std::string &package) {
    const std::string log = DeviceRoot::map("/var/log/");
    for (const std::string &path : deviceFuzzFiles()) {
        if (path == package || path.compare(0, log.size(), log) == 0) {
            continue;
        }
        if (path.compare(0, folder.size(), folder) != 0) {
            std::fprintf(stderr, "written outside the package folder: %s\n", path.c_str());
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<std::string> parts = deviceFuzzParts(data, size, 2);
    clearDeviceFuzzFolder("/flash");
    const std::string folder = DeviceRoot::map("/flash/vq_book/");
    clearDeviceFuzzFolder("/flash/vq_book");
    StorePageFolder = QString::fromStdString(folder);
    const std::string packagePath = writeDeviceFuzzFile("/package.vqk", parts[0]);
    const QString package = QString::fromStdString(packagePath);

    StorePackage opened(QString::fromStdString(DeviceRoot::map("/flash")));
    if (opened.open(package) == 1) {
        deviceFuzzCheck(opened.entries().size() <= size_t(StorePackage::MaxMembers));
        int fetched = 0;
        for (const StorePackage::Entry &entry : opened.entries()) {
            if (++fetched > 16) {
                break;
            }
            opened.fetch(entry.path);
        }
    }
    opened.close();

    freeStorePackageBuffers();
    if (unpack(package, StorePageFolder + QStringLiteral("home.json")) == 1) {
        const std::vector<StorePackage::Entry> members = g_packageMembers;
        deviceFuzzCheck(int(members.size()) == g_packageMemberCount);
        int fetched = 0;
        for (const StorePackage::Entry &entry : members) {
            if (++fetched > 16) {
                break;
            }
            unpack(package, QString::fromLatin1(entry.path));
            deviceFuzzCheck(g_packageImageSize == g_packageImage.size());
        }
    }
    freeStorePackageBuffers();
    checkNothingOutside(folder, packagePath);

    writeDeviceFuzzFile("/flash/vq_book/cover_file.json", parts[1]);
    CurrentPackagePath =
        QString::fromStdString(DeviceRoot::sdCardMountPoint()) + QStringLiteral("/news/daily.vqk");
    QStringList authors;
    QString type;
    QString fileName;
    QString where;
    deviceFuzzCheck(readCoverFileInfo(authors, type, fileName, where) == 0);
    deviceFuzzCheck(!authors.isEmpty() && fileName == QStringLiteral("daily.vqk"));
    return 0;
}
