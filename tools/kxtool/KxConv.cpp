// kxtool conv: converts text from a book encoding to UTF-8 the way the
// format readers do, through the engine's encoding collection, in
// 2048-byte chunks.
//
//     kxtool conv ENCODING [FILE]   FILE (or standard input) as UTF-8
//     kxtool conv --list            the encodings offered, one a line

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KXEncodingCollection.h"
#include "KxCommand.h"

namespace {

// The plain-text reader's block size.
const std::size_t ChunkSize = 2048;
// Output is written in pieces of about this size.
const std::size_t OutputPiece = 1 << 16;

int listEncodings() {
    std::size_t listed = 0;
    for (const auto &set : KXEncodingCollection::Instance().sets()) {
        for (const auto &info : set->infos()) {
            std::printf("%s\n", info->name().c_str());
            ++listed;
        }
    }
    if (listed == 0) {
        // The engine always offers some: an empty list is a description
        // file that is missing or damaged, never an answer.
        return kxFail(KXEncodingCollection::encodingDescriptionPath() +
                      "/Encodings.xml names no encoding: the file is missing or damaged");
    }
    return std::fflush(stdout) == 0 ? 0 : kxFail("cannot write the list");
}

bool writeOut(std::string &text) {
    const bool written =
        text.empty() || std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    text.clear();
    return written;
}

int convert(const std::string &encoding, const std::string &path) {
    KXSharedPtr<KXEncodingConverterInfo> info = KXEncodingCollection::Instance().info(encoding);
    if (info.isNull()) {
        return kxFail("unknown encoding '" + encoding + "' (kxtool conv --list names them)");
    }
    KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
    if (converter.isNull()) {
        return kxFail("the table of '" + info->name() + "' cannot be read");
    }
    std::FILE *in = path.empty() ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return kxFail(path + ": " + std::strerror(errno));
    }
    std::vector<char> chunk(ChunkSize);
    std::string out;
    out.reserve(OutputPiece + 3 * ChunkSize + 64);
    bool ok = true;
    for (;;) {
        const std::size_t length = std::fread(chunk.data(), 1, chunk.size(), in);
        converter->convert(out, chunk.data(), chunk.data() + length);
        if (out.size() >= OutputPiece) {
            ok = writeOut(out) && ok;
        }
        if (length < chunk.size()) {
            break;
        }
    }
    const bool readFailed = std::ferror(in) != 0;
    if (in != stdin) {
        std::fclose(in);
    }
    converter->flush(out);
    ok = writeOut(out) && ok;
    ok = std::fflush(stdout) == 0 && ok;
    if (readFailed) {
        return kxFail((path.empty() ? std::string("standard input") : path) + ": read error");
    }
    return ok ? 0 : kxFail("cannot write the output");
}

int runConv(const std::vector<std::string> &args) {
    if (args.size() == 1 && args[0] == "--list") {
        return listEncodings();
    }
    if (args.empty() || args.size() > 2 || args[0].empty() || args[0][0] == '-') {
        std::fprintf(stderr, "usage: kxtool conv ENCODING [FILE] | kxtool conv --list\n");
        return 2;
    }
    return convert(args[0], args.size() == 2 ? args[1] : std::string());
}

const KxCommand conv("conv", "ENCODING [FILE] | --list",
                     "converts text in ENCODING to UTF-8 on standard output", runConv);

} // namespace
