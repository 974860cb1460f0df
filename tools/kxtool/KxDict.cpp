// kxtool dict [--data-dir DIR] WORD...: for each word, what the device's
// dictionary front end shows for it, from the dictionaries of DIR (by
// default /data/dict/ec under the device root), followed by an empty line.

#include <QString>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DictLei.h"
#include "KxCommand.h"

namespace {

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
    DictBook::setLoadLog(stderr);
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
