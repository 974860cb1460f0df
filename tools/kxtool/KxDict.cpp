// kxtool dict [--data-dir DIR] WORD...: for each word, what the device's
// dictionary front end shows for it, from the dictionaries of DIR (by
// default /data/dict/ec under the device root), followed by an empty line.

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DictBook.h"
#include "DictLei.h"
#include "KxCommand.h"

namespace {

// The loader's lines, gathered while the dictionaries load and are read,
// then passed on to standard error without the one that gives a memory
// address: an address says nothing about the dictionary and much about
// the process.
class DictLoadLog {
public:
    DictLoadLog() : myStream(open_memstream(&myText, &mySize)) {
        DictBook::setLoadLog(myStream != nullptr ? myStream : stderr);
    }
    ~DictLoadLog() {
        DictBook::setLoadLog(stderr);
        if (myStream == nullptr) {
            return;
        }
        std::fclose(myStream);
        const char *line = myText;
        const char *end = myText + mySize;
        while (line < end) {
            const char *next = static_cast<const char *>(std::memchr(line, '\n', end - line));
            next = next == nullptr ? end : next + 1;
            const std::string text(line, next);
            if (text.find(" addr ===") == std::string::npos) {
                std::fwrite(text.data(), 1, text.size(), stderr);
            } else if (next < end && *next == '\n') {
                ++next; // and the empty line that follows it
            }
            line = next;
        }
        std::free(myText);
    }
    DictLoadLog(const DictLoadLog &) = delete;
    DictLoadLog &operator=(const DictLoadLog &) = delete;

private:
    char *myText = nullptr;
    std::size_t mySize = 0;
    std::FILE *myStream;
};

int runDict(const std::vector<std::string> &args) {
    std::size_t first = 0;
    QString folder;
    if (!args.empty() && args[0] == "--data-dir") {
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: kxtool dict [--data-dir DIR] WORD...\n");
            return 2;
        }
        folder = QString::fromLocal8Bit(args[1].c_str());
        first = 2;
    }
    if (first >= args.size()) {
        std::fprintf(stderr, "usage: kxtool dict [--data-dir DIR] WORD...\n");
        return 2;
    }
    // The loader's own lines go to standard error, so that standard output
    // holds only the look-ups.
    const DictLoadLog log;
    std::unique_ptr<DictLei> dict(folder.isEmpty() ? new DictLei(nullptr)
                                                   : new DictLei(folder, nullptr));
    for (std::size_t i = first; i < args.size(); ++i) {
        const QByteArray text = dict->lookupWord(QString::fromUtf8(args[i].c_str())).toUtf8();
        std::printf("%s\n", text.constData());
    }
    return kxFlushOutput();
}

const KxCommand dict("dict", "[--data-dir DIR] WORD...", "what the dictionary shows for each WORD",
                     runDict);

} // namespace
