#ifndef TCRSTREAM_H
#define TCRSTREAM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

class KXFile;

// The decoded text of a TCR file: a dictionary of 256 words, then a body
// whose every byte stands for one word.
class TcrStream : public KXInputStream {
public:
    explicit TcrStream(const KXFile &file);
    ~TcrStream() override;

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    // The decoded length is not known ahead: 0.
    std::size_t openedSize() const override;
    // The decoded text met the engine's bound with more of it left: what
    // was delivered is only its beginning. It stays set for the stream.
    bool isTextCut() const { return myTextCut; }

private:
    bool nextCode(unsigned char &code);

    std::vector<std::string> myWords;
    std::string myRemainder;
    KXSharedPtr<KXInputStream> myFileStream;
    std::uint32_t myOffset = 0;
    // Body bytes read ahead from the file.
    std::vector<char> myCodes;
    std::size_t myCodePosition = 0;
    std::size_t myCodeCount = 0;
    bool myTextCut = false;
};

#endif // TCRSTREAM_H
