// storepack: store packages (lzop archives) from the command line, read and
// run by the unpacker's command layer, as lzop runs them:
//   storepack -t FILE...        test every member of each package
//   storepack -l, --ls[=FGQ], --info FILE...
//                               list the members (lzop's listings)
//   storepack -d, -x [-p DIR] [-o NAME] [-N] [-P] FILE...
//                               write the members to files (-c: standard
//                               output); with no FILE, standard input
//   storepack [-1..-9] [--filter=N] [--crc32] [-c] FILE...
//                               compress each FILE to FILE.lzo
//   storepack [-1..-9] -c FILE NAME
//                               write FILE as one member stored as NAME
// Messages read "storepack: FILE: TEXT"; an error ends with status 1, a
// warning with 2, an option error with lzop's message and usage line.

#include "StorePackageCommand.h"
#include "StorePackageReader.h"
#include "StorePackageWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    return StorePackageCommand::writeAll(STDOUT_FILENO, bytes, length);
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
    // Read and run by the unpacker's own command layer: lzop's options,
    // checks, commands and messages.
    StorePackageCommand call(std::string(), isatty(STDIN_FILENO) != 0);
    if (!call.read(argc, argv, std::getenv("LZOP"))) {
        std::fputs(call.output().c_str(), stdout);
        std::fputs(call.errors().c_str(), stderr);
        return call.exitStatus();
    }
    const StorePackageCommand::Options &options = call.options();
    // Packages name their members with folders ("vq_book/home.json"),
    // which lzop's own stored names (the file's last component) cannot
    // say: compressing one file to standard output takes a second word as
    // the stored name.
    if (options.command == StorePackageCommand::Compress && options.toStdout &&
        options.files.size() == 2) {
        // The writer's level: 1 for method 2, 3 for method 1, else the level.
        const int level = options.method == 2 ? 1 : options.method == 1 ? 3 : options.level;
        return storepackCompress(level, options.filter, options.crc32, options.files[0].c_str(),
                                 options.files[1].c_str());
    }
    const int status = call.run(STDIN_FILENO, STDOUT_FILENO);
    std::fputs(call.errors().c_str(), stderr);
    return status;
}
