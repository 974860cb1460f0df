// storepack: store packages (lzop archives) from the command line, read by
// the unpacker's command layer (lzop's options and checks).
//   storepack -t FILE...        test every member of each package
//   storepack -l FILE...        list the members
//   storepack -dc FILE...       write every member's data to standard output
//   storepack [-1..-9] [--filter=N] [--crc32] -c FILE [NAME]
//                               write FILE as one member (stored name NAME,
//                               else FILE) to standard output
// Messages read "storepack: FILE: TEXT"; a failure ends with status 1, an
// option error with lzop's message and usage line.

#include "StorePackageCommand.h"
#include "StorePackageReader.h"
#include "StorePackageWriter.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>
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
    // Read by the unpacker's own command layer: lzop's options, checks and
    // messages. Of its commands, storepack offers test, list, decompress
    // to standard output and compress to standard output.
    StorePackageCommand call(std::string(), isatty(STDIN_FILENO) != 0);
    if (!call.read(argc, argv, std::getenv("LZOP"))) {
        std::fputs(call.output().c_str(), stdout);
        std::fputs(call.errors().c_str(), stderr);
        return call.exitStatus();
    }
    const StorePackageCommand::Options &options = call.options();
    const char *program = call.programName().c_str();
    if (options.fromStdin) {
        std::fprintf(stderr, "%s: storepack reads packages from files only\n", program);
        return 1;
    }
    const int command = options.command;
    if (command != StorePackageCommand::Test && command != StorePackageCommand::List &&
        !options.toStdout) {
        std::fprintf(stderr, "%s: storepack writes to standard output only (use -c)\n", program);
        return 1;
    }
    if (command == StorePackageCommand::Compress) {
        // The writer's level: 1 for method 2, 3 for method 1, else the level.
        const int level = options.method == 2 ? 1 : options.method == 1 ? 3 : options.level;
        const std::string &file = options.files[0];
        return storepackCompress(level, options.filter, options.crc32, file.c_str(),
                                 (options.files.size() > 1 ? options.files[1] : file).c_str());
    }
    if (command != StorePackageCommand::Test && command != StorePackageCommand::List &&
        command != StorePackageCommand::Decompress) {
        std::fprintf(stderr, "%s: storepack offers -t, -l, -dc and -c only\n", program);
        return 1;
    }
    int status = 0;
    for (const std::string &name : options.files) {
        const char *file = name.c_str();
        const int result = storepackWalk(
            file, command != StorePackageCommand::List,
            [&](const StorePackageHeader &, const unsigned char *bytes, size_t n) {
                if (command == StorePackageCommand::Decompress &&
                    std::fwrite(bytes, 1, n, stdout) != n) {
                    status = 1;
                }
            },
            [&](const StorePackageHeader &header) {
                if (command == StorePackageCommand::List) {
                    std::printf("%s\n", header.name.constData());
                }
            });
        if (command == StorePackageCommand::Test && options.verbosity > 0) {
            std::fprintf(stderr, "testing %s %s\n", file, result == 0 ? "OK" : "FAILED");
        }
        status = result != 0 ? 1 : status;
    }
    if (std::fflush(stdout) != 0) {
        status = 1;
    }
    return status;
}
