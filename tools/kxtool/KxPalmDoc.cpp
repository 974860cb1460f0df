// kxtool palmdoc FILE: the decoded text records of a PalmDoc or Mobipocket
// book on standard output, byte for byte as its PalmDocStream delivers them
// (uncompressed, PalmDoc or HUFF/CDIC records; no encoding conversion, no
// paragraphs). A book that does not open fails with the message the reading
// application would show.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KXFile.h"
#include "KxCommand.h"
#include "PalmDocStream.h"

namespace {

int runPalmDoc(const std::vector<std::string> &args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::fprintf(stderr, "usage: kxtool palmdoc FILE\n");
        return 2;
    }
    const std::string &path = args[0];
    PalmDocStream stream{KXFile(path)};
    if (!stream.open()) {
        const std::string &reason = stream.error();
        return kxFail("cannot open " + path + (reason.empty() ? "" : ": " + reason));
    }
    std::vector<char> buffer(1 << 16);
    for (std::size_t n; (n = stream.read(buffer.data(), buffer.size())) > 0;) {
        if (std::fwrite(buffer.data(), 1, n, stdout) != n) {
            return kxFail(std::string("cannot write standard output: ") + std::strerror(errno));
        }
    }
    if (std::fflush(stdout) != 0) {
        return kxFail(std::string("cannot write standard output: ") + std::strerror(errno));
    }
    return 0;
}

const KxCommand palmdoc("palmdoc", "FILE", "the decoded text of a PalmDoc or Mobipocket book",
                        runPalmDoc);

} // namespace
