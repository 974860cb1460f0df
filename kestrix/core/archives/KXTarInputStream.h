#ifndef KXTARINPUTSTREAM_H
#define KXTARINPUTSTREAM_H

#include <cstdint>
#include <string>

#include "KXCheckedInputStream.h"
#include "KXSharedPtr.h"

class KXBufferedInputStream;

// One regular file of a tar archive: a window on the archive stream from
// the member's first data byte, at most its size long. Members opened over
// one archive stream share that stream and its header cache. A member whose
// data the archive cuts short shows that in hasErrors().
class KXTarInputStream : public KXCheckedInputStream {
public:
    KXTarInputStream(const KXSharedPtr<KXInputStream> &archiveStream, const std::string &entryName);
    ~KXTarInputStream() override;

    // False when the archive has no regular file of that name.
    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    // Never below 0; past the end is allowed, and reads there give nothing.
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    // The member's size.
    std::size_t openedSize() const override;

    bool hasErrors() const override;

private:
    KXSharedPtr<KXInputStream> myArchiveStream;
    KXSharedPtr<KXBufferedInputStream> myBaseStream;
    std::string myEntryName;
    std::uint32_t mySize = 0;
    long long myPosition = 0;
    bool myHasErrors = false;
    // Only a stream that opened the shared archive stream closes it.
    bool myIsOpen = false;
};

#endif // KXTARINPUTSTREAM_H
