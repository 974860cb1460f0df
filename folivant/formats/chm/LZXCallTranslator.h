#ifndef LZXCALLTRANSLATOR_H
#define LZXCALLTRANSLATOR_H

#include <cstddef>
#include <cstdint>

// Undoes the x86 call translation of LZX: the targets of 0xE8 calls were
// made absolute before compression and are made relative again.
class LZXCallTranslator {
public:
    // size 0: translation off.
    void start(std::int32_t size);
    // Whether the next frame is translated; while it is not, frames need
    // not be given.
    bool translates() const { return mySize != 0 && myFrames < 32768; }
    void translate(unsigned char *frame, std::size_t length);

private:
    int myFrames = 0;
    std::int32_t mySize = 0;
    std::int64_t myPosition = 0;
};

#endif // LZXCALLTRANSLATOR_H
