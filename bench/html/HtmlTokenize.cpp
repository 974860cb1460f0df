// Runs the HTML tokenizer over a page and counts its tags and text bytes:
// the tokenizer alone, for bench/html/run.
#include <cstdio>
#include <string>

#include "EngineStartup.h"
#include "HtmlReader.h"
#include "KXFile.h"
#include "KXInputStream.h"

namespace {

// The reader calls these handlers as it parses; they only add to the two counters, so little
// beyond the tokenizer's own work is measured.
class HtmlTokenizeCounter : public HtmlReader {
public:
    HtmlTokenizeCounter() : HtmlReader("UTF-8") {}
    long tags = 0;
    long textBytes = 0;

protected:
    void startDocumentHandler() override {}
    void endDocumentHandler() override {}
    bool tagHandler(const HtmlTag &) override {
        // The tag itself is not looked at, so each one handed over counts as one, whatever its
        // name.
        ++tags;
        return true;
    }
    bool characterDataHandler(const char *, std::size_t length, bool) override {
        // Adds up the lengths of the pieces, so text delivered in several calls is still counted
        // in full, in bytes and not characters.
        textBytes += static_cast<long>(length);
        return true;
    }
};

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: htmltokenize FILE.html\n");
        return 2;
    }
    initEngineServices();
    KXSharedPtr<KXInputStream> stream = KXFile(argv[1]).openInputStream();
    // The stream is dereferenced below, so a null one has to stop here; exit status 1 keeps this
    // apart from the usage error's 2.
    if (stream.isNull()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    HtmlTokenizeCounter counter;
    counter.readDocument(*stream);
    std::printf("tags %ld, text bytes %ld\n", counter.tags, counter.textBytes);
    return 0;
}
