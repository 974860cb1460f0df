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

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The tool links no toolkit: plain files, strings and liblzo2 keep its
// start-up and memory as small as lzop's.

namespace {

int storepackFail(const char *file, const std::string &text) {
    std::fprintf(stderr, "storepack: %s: %s\n", file, text.c_str());
    return 1;
}

// An open file, closed at the end of the scope.
class StorepackFile {
public:
    explicit StorepackFile(const char *name) : fd(::open(name, O_RDONLY | O_CLOEXEC)) {}
    ~StorepackFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    StorepackFile(const StorepackFile &) = delete;
    StorepackFile &operator=(const StorepackFile &) = delete;
    const int fd;
};

// Reads up to length bytes, fewer only at the file's end; -1 on an error.
ssize_t storepackReadFull(int fd, unsigned char *into, size_t length) {
    size_t got = 0;
    while (got < length) {
        const ssize_t n = ::read(fd, into + got, length - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += size_t(n);
    }
    return ssize_t(got);
}

// Writes a decoded block to standard output as it stands, without a
// copy through the stream's buffer (nothing else goes to standard output
// while members are decoded).
bool storepackWrite(const unsigned char *bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        length -= size_t(written);
    }
    return true;
}

// Walks every member; the consumer sees each member's name and blocks.
int storepackWalk(
    const char *file, bool decode,
    const std::function<void(const StorePackageHeader &, const unsigned char *, size_t)> &consumer,
    const std::function<void(const StorePackageHeader &)> &memberDone) {
    // Read through a window, not whole: a package of any size is walked
    // in the same little memory.
    StorepackFile archive(file);
    if (archive.fd < 0) {
        return storepackFail(file, "can't open input file");
    }
    StorePackageReader reader(archive.fd);
    for (int k = 0;; ++k) {
        const StorePackageReader::Magic magic = reader.readMagic(k);
        if (magic != StorePackageReader::Magic::Member) {
            if (!reader.message().empty()) {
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
    // Packed a block at a time, as the reader reads: a file of any size
    // costs the same little memory.
    StorepackFile input(file);
    if (input.fd < 0) {
        return storepackFail(file, "can't open input file");
    }
    StorePackageWriter::Options options;
    options.level = level;
    options.filter = filter;
    options.crc32 = crc;
    StorePackageWriter writer(options);
    std::string out;
    if (!writer.begin(name, out)) {
        return storepackFail(file, "Internal error - compression failed");
    }
    std::vector<unsigned char> block(StorePackageReader::MaxBlockSize);
    for (;;) {
        const ssize_t got = storepackReadFull(input.fd, block.data(), block.size());
        if (got < 0) {
            return storepackFail(file, "read error");
        }
        if (got == 0) {
            break;
        }
        if (!writer.add(block.data(), size_t(got), out)) {
            return storepackFail(file, "Internal error - compression failed");
        }
        if (!storepackWrite(reinterpret_cast<const unsigned char *>(out.data()), out.size())) {
            return storepackFail(file, "write error");
        }
        out.clear();
    }
    StorePackageWriter::end(out);
    if (!storepackWrite(reinterpret_cast<const unsigned char *>(out.data()), out.size())) {
        return storepackFail(file, "write error");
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
                if (command == StorePackageCommand::Decompress && !storepackWrite(bytes, n)) {
                    status = 1;
                }
            },
            [&](const StorePackageHeader &header) {
                if (command == StorePackageCommand::List) {
                    std::printf("%s\n", header.name.c_str());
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
