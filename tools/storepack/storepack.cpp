// storepack: store packages (lzop archives) from the command line.
//   storepack -t FILE...        test every member of each package
//   storepack -l FILE...        list the members
//   storepack -dc FILE          write every member's data to standard output
//   storepack [-1..-9] [--filter=N] [--crc32] -c FILE [NAME]
//                               write FILE as one member (stored name NAME,
//                               else FILE) to standard output
// Messages read "storepack: FILE: TEXT"; a failure ends with status 1.

#include "StorePackageReader.h"
#include "StorePackageWriter.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int storepackFail(const char *file, const QString &text) {
    std::fprintf(stderr, "storepack: %s: %s\n", file, text.toLocal8Bit().constData());
    return 1;
}

bool storepackReadAll(const char *file, QByteArray &out) {
    QFile input(QFile::decodeName(file));
    if (!input.open(QIODevice::ReadOnly)) {
        return false;
    }
    out = input.readAll();
    return true;
}

// Walks every member; the consumer sees each member's name and blocks.
int storepackWalk(
    const char *file, bool decode,
    const std::function<void(const StorePackageHeader &, const unsigned char *, size_t)> &consumer,
    const std::function<void(const StorePackageHeader &)> &memberDone) {
    // Read through a window, not whole: a package of any size is walked
    // in the same little memory.
    QFile archive(QFile::decodeName(file));
    if (!archive.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return storepackFail(file, QStringLiteral("can't open input file"));
    }
    StorePackageReader reader(&archive);
    for (int k = 0;; ++k) {
        const StorePackageReader::Magic magic = reader.readMagic(k);
        if (magic != StorePackageReader::Magic::Member) {
            if (!reader.message().isEmpty()) {
                storepackFail(file, reader.message());
            }
            return magic == StorePackageReader::Magic::End ? 0 : 1;
        }
        StorePackageHeader header;
        if (!reader.readHeader(k, header)) {
            return storepackFail(file, reader.message());
        }
        const auto blocks =
            reader.readBlocks(header, decode, [&](const unsigned char *b, size_t n) {
                consumer(header, b, n);
                return true;
            });
        if (blocks != StorePackageReader::Blocks::Done) {
            return storepackFail(file, reader.message());
        }
        memberDone(header);
    }
}

int storepackCompress(int level, uint32_t filter, bool crc, const char *file, const char *name) {
    QByteArray data;
    if (!storepackReadAll(file, data)) {
        return storepackFail(file, QStringLiteral("can't open input file"));
    }
    StorePackageWriter::Options options;
    options.level = level;
    options.filter = filter;
    options.crc32 = crc;
    const QByteArray member = StorePackageWriter::member(QByteArray(name), data, options);
    if (member.isEmpty()) {
        return storepackFail(file, QStringLiteral("Internal error - compression failed"));
    }
    if (std::fwrite(member.constData(), 1, size_t(member.size()), stdout) !=
            size_t(member.size()) ||
        std::fflush(stdout) != 0) {
        return storepackFail(file, QStringLiteral("write error"));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    std::string command;
    int level = 3;
    uint32_t filter = 0;
    bool crc = false;
    std::vector<const char *> files;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "-t") == 0 || std::strcmp(arg, "-l") == 0 ||
            std::strcmp(arg, "-dc") == 0 || std::strcmp(arg, "-c") == 0) {
            command = arg;
        } else if (arg[0] == '-' && arg[1] >= '1' && arg[1] <= '9' && arg[2] == '\0') {
            level = arg[1] - '0';
        } else if (std::strncmp(arg, "--filter=", 9) == 0) {
            const int value = std::atoi(arg + 9);
            if (value < 0 || value > 16) {
                return storepackFail(arg, QStringLiteral("Invalid filter"));
            }
            filter = uint32_t(value);
        } else if (std::strcmp(arg, "--crc32") == 0) {
            crc = true;
        } else if (arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "Usage: storepack -t|-l|-dc FILE... | [-1..-9] [--filter=N] "
                                 "[--crc32] -c FILE [NAME]\n");
            return 1;
        } else {
            files.push_back(arg);
        }
    }
    if (command.empty() || files.empty()) {
        std::fprintf(stderr, "storepack: nothing to do !\n");
        return 1;
    }
    if (command == "-c") {
        return storepackCompress(level, filter, crc, files[0],
                                 files.size() > 1 ? files[1] : files[0]);
    }
    int status = 0;
    for (const char *file : files) {
        qint64 length = 0;
        const int result = storepackWalk(
            file, command != "-l",
            [&](const StorePackageHeader &, const unsigned char *bytes, size_t n) {
                length += qint64(n);
                if (command == "-dc" && std::fwrite(bytes, 1, n, stdout) != n) {
                    status = 1;
                }
            },
            [&](const StorePackageHeader &header) {
                if (command == "-l") {
                    std::printf("%s\n", header.name.constData());
                }
            });
        if (command == "-t") {
            std::fprintf(stderr, "testing %s %s\n", file, result == 0 ? "OK" : "FAILED");
        }
        status = result != 0 ? 1 : status;
    }
    return status;
}
