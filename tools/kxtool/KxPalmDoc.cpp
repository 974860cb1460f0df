// kxtool palmdoc FILE: the decoded text records of a PalmDoc or Mobipocket
// book on standard output, byte for byte as its PalmDocStream delivers them
// (uncompressed, PalmDoc or HUFF/CDIC records; no encoding conversion, no
// paragraphs). A book that does not open fails with the message the reading
// application would show.

#include <cstdio>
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
    const int status = kxCopyToOutput(stream);
    return status != 0 ? status : kxFlushOutput();
}

const KxCommand palmdoc("palmdoc", "FILE", "the decoded text of a PalmDoc or Mobipocket book",
                        runPalmDoc);

} // namespace
