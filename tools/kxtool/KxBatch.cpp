// kxtool batch [LIST]: runs many commands in this one process, each as if
// kxtool had been started for it, so that a script checking hundreds of
// files pays for the tool's start once. Each line of LIST (or of standard
// input) is one command, its fields separated by tabs:
//
//     OUT <tab> ERR <tab> COMMAND <tab> ARG <tab> ...
//
// The command's standard output goes to the file OUT and its standard
// error to ERR (both made anew), its standard input is empty, and the
// batch prints the command's exit status on a line of its own, in the
// order of the list. An empty line is skipped. "batch" itself and the
// commands that make the toolkit's GUI application ("pages", "read") are
// not run in a batch. A line that names no such command ends the batch
// with status 2, a list or an output file that cannot be opened with
// status 1; otherwise the batch's status is 0, whatever its commands'.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "KxCommand.h"

namespace {

struct KxBatchLine {
    std::string out;
    std::string err;
    const KxCommand *command = nullptr;
    std::vector<std::string> args;
};

std::vector<std::string> kxBatchFields(const std::string &line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// Reads the whole list before any command runs: a command never sees a
// byte of it. 0, 1 (unreadable) or 2 (a line that is no command).
int kxBatchRead(std::istream &in, std::vector<KxBatchLine> &lines) {
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (text.empty()) {
            continue;
        }
        std::vector<std::string> fields = kxBatchFields(text);
        KxBatchLine line;
        if (fields.size() >= 3) {
            line.command = KxCommand::find(fields[2]);
        }
        const std::string name = fields.size() >= 3 ? fields[2] : std::string();
        if (line.command == nullptr || name == "batch" || name == "pages" || name == "read" ||
            fields[0].empty() || fields[1].empty()) {
            std::fprintf(stderr,
                         "kxtool batch: line %d: want OUT, ERR and a command "
                         "(not batch, pages or read), separated by tabs\n",
                         number);
            return 2;
        }
        line.out = fields[0];
        line.err = fields[1];
        line.args.assign(fields.begin() + 3, fields.end());
        lines.push_back(std::move(line));
    }
    return in.bad() ? kxFail("cannot read the command list") : 0;
}

// The batch's own standard streams, put aside while a command runs.
class KxBatchStreams {
public:
    KxBatchStreams() : in_(dup(STDIN_FILENO)), out_(dup(STDOUT_FILENO)), err_(dup(STDERR_FILENO)) {}
    ~KxBatchStreams() {
        for (int fd : {in_, out_, err_}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    KxBatchStreams(const KxBatchStreams &) = delete;
    KxBatchStreams &operator=(const KxBatchStreams &) = delete;

    bool valid() const { return in_ >= 0 && out_ >= 0 && err_ >= 0; }

    // Points the standard streams at the line's files; false (streams
    // unchanged) when one cannot be made.
    bool redirect(const KxBatchLine &line, std::string &error) {
        // A pipe with no writer: standard input at its end from the start.
        int ends[2] = {-1, -1};
        if (pipe2(ends, O_CLOEXEC) == 0) {
            close(ends[1]);
        }
        const int empty = ends[0];
        const int out = open(line.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const int err = open(line.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool opened = empty >= 0 && out >= 0 && err >= 0;
        if (!opened) {
            error = (empty < 0 ? std::string("an empty standard input")
                     : out < 0 ? line.out
                               : line.err) +
                    ": " + std::strerror(errno);
        } else {
            flushAll();
            dup2(empty, STDIN_FILENO);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
        }
        for (int fd : {empty, out, err}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        return opened;
    }

    void restore() {
        flushAll();
        dup2(in_, STDIN_FILENO);
        dup2(out_, STDOUT_FILENO);
        dup2(err_, STDERR_FILENO);
        std::clearerr(stdin);
        std::clearerr(stdout);
        std::clearerr(stderr);
        std::cout.clear();
        std::cerr.clear();
    }

private:
    static void flushAll() {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
    }

    int in_;
    int out_;
    int err_;
};

int runBatch(const std::vector<std::string> &args) {
    if (args.size() > 1 || (args.size() == 1 && (args[0].empty() || args[0][0] == '-'))) {
        std::fprintf(stderr, "usage: kxtool batch [LIST]\n");
        return 2;
    }
    std::vector<KxBatchLine> lines;
    int status = 0;
    if (args.empty()) {
        status = kxBatchRead(std::cin, lines);
    } else {
        std::ifstream list(args[0]);
        if (!list) {
            return kxFail("cannot open " + args[0]);
        }
        status = kxBatchRead(list, lines);
    }
    if (status != 0) {
        return status;
    }
    KxBatchStreams streams;
    if (!streams.valid()) {
        return kxFail(std::string("cannot set the standard streams aside: ") +
                      std::strerror(errno));
    }
    for (const KxBatchLine &line : lines) {
        std::string error;
        if (!streams.redirect(line, error)) {
            return kxFail("cannot make " + error);
        }
        const int result = line.command->run(line.args);
        streams.restore();
        std::printf("%d\n", result);
        if (std::fflush(stdout) != 0) {
            return kxFail("cannot write standard output");
        }
    }
    return 0;
}

const KxCommand batch("batch", "[LIST]",
                      "runs the commands of LIST, one a line, in this one process", runBatch);

} // namespace
