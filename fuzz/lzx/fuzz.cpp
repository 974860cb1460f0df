// LZX frames straight from the input: byte 0 chooses the window (15 to
// 21 bits), the rest is cut into frames by the 16-bit lengths before each.
// A frame decodes into its buffer or fails; it never writes past it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LZXDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    LZXDecoder decoder(15 + data[0] % 7);
    std::vector<unsigned char> out(32768 + 16, 0x5A);
    std::size_t at = 1;
    for (int frame = 0; frame < 8 && at + 2 <= size; ++frame) {
        const std::size_t length = data[at] | (data[at + 1] << 8);
        at += 2;
        const std::size_t take = length < size - at ? length : size - at;
        const std::string compressed(reinterpret_cast<const char *>(data + at), take);
        at += take;
        const std::size_t wanted = 1 + (frame * 7919) % 32768;
        if (!decoder.decodeFrame(compressed, out.data(), wanted)) {
            decoder.reset();
        }
        for (std::size_t i = 32768; i < out.size(); ++i) {
            if (out[i] != 0x5A) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
