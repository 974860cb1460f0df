/*
 * Keeps the list of subcommands and runs one of them. Each command adds itself as it is
 * constructed, find picks one by exact name, and runFrom passes it its arguments. The output
 * helpers turn a failed write into a message and status 1.
 */
#include "KxCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "KXInputStream.h"
#include "KXLibrary.h"
#include "KXResource.h"

namespace {
// Built on the first call, so static commands in other files can register whatever order those
// files are initialized in.
std::vector<const KxCommand *> &registry() {
    static std::vector<const KxCommand *> commands;
    return commands;
}
} // namespace

KxCommand::KxCommand(const char *name, const char *usage, const char *summary, Runner run)
    : name(name), usage(usage), summary(summary), run(run) {
    registry().push_back(this);
}

const std::vector<const KxCommand *> &KxCommand::all() {
    return registry();
}

const KxCommand *KxCommand::find(const std::string &name) {
    for (const KxCommand *command : registry()) {
        if (name == command->name) {
            return command;
        }
    }
    return nullptr;
}

int KxCommand::runFrom(int argc, char **argv) const {
    // Needs argc of at least 2: for "kxtool cat a b" argc is 4 and args holds "a" and "b".
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return run(args);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "kxtool: %s: out of memory\n", name);
        return 1;
    }
}

int kxFail(const std::string &message) {
    std::fprintf(stderr, "kxtool: %s\n", message.c_str());
    return 1;
}

int kxCopyToOutput(KXInputStream &stream) {
    std::vector<char> buffer(1 << 16);
    for (std::size_t n; (n = stream.read(buffer.data(), buffer.size())) > 0;) {
        if (std::fwrite(buffer.data(), 1, n, stdout) != n) {
            return kxFail(std::string("cannot write standard output: ") + std::strerror(errno));
        }
    }
    // Bytes may still sit in stdio's buffer here; a late write error shows only in kxFlushOutput.
    return 0;
}

int kxFlushOutput() {
    if (std::fflush(stdout) != 0) {
        return kxFail(std::string("cannot write standard output: ") + std::strerror(errno));
    }
    return 0;
}

void kxReadTextsInEnglish() {
    // The texts are English whatever the locale, read at their first use:
    // most commands never look one up. The locale is read now all the same,
    // as reading the texts here would read it.
    KXLibrary::language();
    KXResource::readInLanguage("en");
}
