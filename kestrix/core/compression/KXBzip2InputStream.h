#ifndef KXBZIP2INPUTSTREAM_H
#define KXBZIP2INPUTSTREAM_H

#include <bzlib.h>

#include "KXCheckedInputStream.h"
#include "KXSharedPtr.h"

// The decompressed content of bzip2 data. Every stream of the file is
// delivered in turn (pbzip2 writes files of several); data that does not
// decode, or that ends inside a stream, ends the content and shows in
// hasErrors(). Bytes after the last stream that do not start another one
// are ignored, as bzip2 itself does.
class KXBzip2InputStream : public KXCheckedInputStream {
public:
    explicit KXBzip2InputStream(const KXSharedPtr<KXInputStream> &base);
    ~KXBzip2InputStream() override;

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    // Forward moves decompress and discard; backward moves start again
    // from the first byte.
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    // Always 0: the decompressed size is not known in advance.
    std::size_t openedSize() const override;

    bool hasErrors() const override;

private:
    // Decompresses up to maxSize bytes into buffer.
    std::size_t decompress(char *buffer, std::size_t maxSize);
    // After the end of one stream: starts the decoder on the next one.
    bool restartDecoder();

    static constexpr std::size_t BUFFER_SIZE = 2048;

    KXSharedPtr<KXInputStream> myBaseStream;
    std::size_t myPosition = 0;
    bz_stream myBzStream;
    bool myDecoderIsOpen = false;
    char *myInBuffer = nullptr;
    char *mySkipBuffer = nullptr;
    std::size_t myAvailable = 0;
    bool myIsAtEnd = false;
    bool myHasErrors = false;
    // Output of the current stream so far; a stream that ends without
    // giving any tells trailing bytes apart from a damaged next stream.
    bool myStreamGaveOutput = false;
    bool myIsFirstStream = true;
};

#endif // KXBZIP2INPUTSTREAM_H
