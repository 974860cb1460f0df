#include "StorePackageUnpacker.h"

#include "ReadVQKInfoHandle.h"
#include "StorePackageCommand.h"
#include "StorePackageGlobals.h"
#include "StorePageJson.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

// The package opener of the records resets it before it opens a package.
int &g_packageIndexReady = LzopExtractState;
std::vector<StorePackage::Entry> g_packageMembers;
int g_packageMemberCount = 0;
QByteArray g_packageImage;
int g_packageImageSize = 0;

namespace {

std::unique_ptr<StorePackage> &storePackageUnpackerPackage() {
    static std::unique_ptr<StorePackage> package;
    return package;
}

// The member path of the previous call; empty before the first.
QByteArray &storePackageUnpackerLastMember() {
    static QByteArray last;
    return last;
}

QStringList &storePackageUnpackerLog() {
    static QStringList log;
    return log;
}

// The unpacker writes below the folder that holds the store page folder.
QString storePackageUnpackerRoot() {
    QString root = StorePageFolder;
    if (root.endsWith(QLatin1String("/vq_book/"))) {
        root.chop(int(sizeof("vq_book/")) - 1);
    }
    while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) {
        root.chop(1);
    }
    return root;
}

void storePackageUnpackerDeliver(const StorePackage &package) {
    g_packageJsonText = QString::fromLatin1(package.text());
    g_packageImage = package.image();
    g_packageImageSize = g_packageImage.size();
}

} // namespace

void freeStorePackageBuffers() {
    storePackageUnpackerPackage().reset();
    g_packageMembers.clear();
    g_packageMemberCount = 0;
    g_packageImage.clear();
    g_packageImageSize = 0;
    g_packageJsonText = QString();
    g_packageIndexReady = 0;
}

QStringList storePackageMessages() {
    return storePackageUnpackerLog();
}

int test::Lzop_File(int argc, char **argv) {
    storePackageUnpackerLog().clear();
    const QString root = storePackageUnpackerRoot();
    // The call is read as lzop reads its command line; where lzop would end
    // the process (a bad option, a plain word in "LZOP") the call fails.
    StorePackageCommand command(QFile::encodeName(root).toStdString(), isatty(STDIN_FILENO) != 0);
    if (argv == nullptr || !command.read(argc, argv, std::getenv("LZOP"))) {
        storePackageUnpackerLog()
            << QString::fromLocal8Bit(command.errors().c_str()).trimmed().split('\n');
        return 0;
    }
    const StorePackageCommand::Options &options = command.options();
    const bool storeExtract = options.command == StorePackageCommand::Decompress &&
                              !options.toStdout && !options.fromStdin &&
                              options.outputName.empty() &&
                              options.outputPath == QFile::encodeName(root).toStdString();
    if (!storeExtract) {
        // Any other command runs as lzop runs it, on the process's standard
        // streams; its failure fails the call and ends nothing.
        const int status = command.run(STDIN_FILENO, STDOUT_FILENO);
        std::fputs(command.errors().c_str(), stderr);
        std::fflush(stderr);
        storePackageUnpackerLog()
            << QString::fromLocal8Bit(command.errors().c_str()).trimmed().split('\n');
        return status == 1 ? 0 : 1;
    }
    if (argc < 3 || argv[2] == nullptr || !StorePageFolder.endsWith(QLatin1String("/vq_book/"))) {
        storePackageUnpackerLog() << QStringLiteral("invalid path");
        return 0;
    }
    QDir().mkpath(StorePageFolder);
    const QByteArray member =
        argc >= 4 && argv[3] != nullptr ? QByteArray(argv[3]).left(255) : QByteArray();
    // The first call, and the one after a call for the cover, drop the
    // cover so that this package's own is written.
    const QString cover = StorePageFolder + QStringLiteral("quillocover.bmp");
    const QByteArray coverBytes = QFile::encodeName(cover);
    if (coverBytes.startsWith(storePackageUnpackerLastMember())) {
        QFile::remove(cover);
    }
    storePackageUnpackerLastMember() = member;

    std::unique_ptr<StorePackage> &package = storePackageUnpackerPackage();
    int result = 0;
    const QByteArray pagePath = QFile::encodeName(StorePageFolder + QStringLiteral("home.json"));
    if (member.contains(pagePath) && g_packageIndexReady == 0) {
        package = std::make_unique<StorePackage>(root);
        result = package->open(QFile::decodeName(argv[2]));
        storePackageUnpackerLog() << package->messages();
        g_packageIndexReady = 1;
        g_packageMembers = package->entries();
        g_packageMemberCount = int(g_packageMembers.size());
        if (result != 1) {
            // Why a package was refused, in the unpacker's words, for the
            // device's output.
            for (const QString &message : package->messages()) {
                std::printf("store package: %s\n", message.toLocal8Bit().constData());
            }
            std::fflush(stdout);
            return result;
        }
    }
    if (g_packageIndexReady == 1 && package != nullptr && !member.isEmpty()) {
        const bool found = package->fetch(member);
        storePackageUnpackerLog() << package->messages();
        storePackageUnpackerDeliver(*package);
        result = found ? 1 : 0;
    }
    return result;
}

void installStorePackageUnpacker() {
    ReadVQKInfoHandle::hooks.unpack = [](const QList<QByteArray> &arguments) {
        QList<QByteArray> copies = arguments;
        std::vector<char *> argv;
        for (QByteArray &argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        return test::Lzop_File(int(copies.size()), argv.data());
    };
    ReadVQKInfoHandle::hooks.freeStorePackageBuffers = freeStorePackageBuffers;
}
