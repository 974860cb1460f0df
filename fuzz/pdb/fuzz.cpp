// Palm databases come from anywhere: the record list, the zero record and
// every PalmDoc or HUFF/CDIC record must decode or end the text cleanly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "KXInputStream.h"
#include "KXSharedPtr.h"
#include "PalmDocDecompressor.h"
#include "PalmDocStream.h"

namespace {

class FuzzInputStream : public KXInputStream {
public:
    explicit FuzzInputStream(const std::string &bytes) : myBytes(bytes) {}
    bool open() override {
        myOpen = true;
        myOffset = 0;
        return true;
    }
    std::size_t read(char *buffer, std::size_t maxSize) override {
        if (!myOpen || myOffset >= myBytes.size()) {
            return 0;
        }
        const std::size_t n = std::min(maxSize, myBytes.size() - myOffset);
        if (buffer != nullptr) {
            std::memcpy(buffer, myBytes.data() + myOffset, n);
        }
        myOffset += n;
        return n;
    }
    void close() override { myOpen = false; }
    void seek(int offset, bool absoluteOffset) override {
        long long target = absoluteOffset ? offset : static_cast<long long>(myOffset) + offset;
        target = std::max(0LL, std::min(target, static_cast<long long>(myBytes.size())));
        myOffset = static_cast<std::size_t>(target);
    }
    std::size_t offset() const override { return myOffset; }
    std::size_t openedSize() const override { return myOpen ? myBytes.size() : 0; }

private:
    std::string myBytes;
    std::size_t myOffset = 0;
    bool myOpen = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    static char expanded[65536];
    const std::size_t n = PalmDocDecompressor::expand(data, size, expanded, sizeof expanded);
    if (n > sizeof expanded) {
        __builtin_trap();
    }

    PalmDocStream stream(KXSharedPtr<KXInputStream>(new FuzzInputStream(bytes)));
    if (stream.open()) {
        char chunk[4096];
        std::size_t total = 0;
        std::size_t got;
        while ((got = stream.read(chunk, sizeof chunk)) > 0) {
            total += got;
            // Every text record gives at most one record size of text.
            if (total > 65535u * 65535u) {
                __builtin_trap();
            }
        }
        stream.hasRecordsAfterText();
        stream.imageLocation(stream.pdbHeader(), 0);
    }
    return 0;
}
