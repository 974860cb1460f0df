#ifndef KXGZIPINPUTSTREAM_H
#define KXGZIPINPUTSTREAM_H

#include <cstdint>

#include "KXCheckedInputStream.h"
#include "KXSharedPtr.h"

class KXInflater;

// The decompressed content of gzip data. Every member of the file is
// delivered in turn (pigz and "cat a.gz b.gz" make files of several), and
// each member's CRC-32 and length are checked against its trailer; a
// mismatch, a member cut short or undecodable data ends the content and
// shows in hasErrors(). Bytes after the last member that do not start
// another one are ignored, as gzip itself does.
class KXGzipInputStream : public KXCheckedInputStream {
public:
    explicit KXGzipInputStream(const KXSharedPtr<KXInputStream> &base);
    ~KXGzipInputStream() override;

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
    // Reads a member header at the base's position and starts its inflater.
    bool startMember();
    // After a member's deflate data: checks its trailer and starts the next
    // member, if one follows. False when the content is over.
    bool finishMember();

    KXSharedPtr<KXInputStream> myBaseStream;
    std::size_t myFileSize = 0;
    std::size_t myPosition = 0;
    KXSharedPtr<KXInflater> myInflater;
    bool myIsAtEnd = false;
    bool myHasErrors = false;
};

#endif // KXGZIPINPUTSTREAM_H
