#ifndef KXZIPINPUTSTREAM_H
#define KXZIPINPUTSTREAM_H

#include <cstdint>
#include <string>

#include "KXCheckedInputStream.h"
#include "KXSharedPtr.h"
#include "KXZipEntryCache.h"

class KXInflater;
class KXBufferedInputStream;

// One member of a zip archive, stored or deflated. Members opened over one
// archive stream share that stream and its entry cache, so the archive is
// walked once however many members are read. A member whose data is cut
// short, does not decode, or does not match its recorded CRC-32 or size
// shows that in hasErrors() once it was read to its end.
class KXZipInputStream : public KXCheckedInputStream {
public:
    KXZipInputStream(const KXSharedPtr<KXInputStream> &archiveStream, const std::string &entryName);
    ~KXZipInputStream() override;

    // False when the archive has no such entry, or it is compressed with a
    // method other than stored and deflated.
    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    // Forward moves skip; backward moves open the entry again (without a
    // new walk) and skip to the target.
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    // The uncompressed size recorded for the entry; 0 before it was opened.
    std::size_t openedSize() const override;

    bool hasErrors() const override;
    void setCheckValuesWanted(bool wanted) override { myCheckValuesWanted = wanted; }

private:
    std::size_t readStored(char *buffer, std::size_t maxSize);
    std::size_t readDeflated(char *buffer, std::size_t maxSize);
    void checkCrc(std::uint32_t crc, std::uint32_t size);

    KXSharedPtr<KXInputStream> myArchiveStream;
    KXSharedPtr<KXBufferedInputStream> myBaseStream;
    std::string myEntryName;
    KXZipEntryCache::Info myInfo;
    bool myIsDeflated = false;
    std::uint32_t myUncompressedSize = 0;
    // Stored bytes still to read.
    std::uint32_t myAvailable = 0;
    std::size_t myPosition = 0;
    KXSharedPtr<KXInflater> myInflater;
    // CRC-32 of the stored bytes delivered so far; it can be checked only
    // when every byte went through a buffer (no skip).
    std::uint32_t myStoredCrc = 0;
    bool myStoredCrcIsValid = false;
    bool myIsChecked = false;
    bool myCheckValuesWanted = true;
    bool myHasErrors = false;
    // Only a stream that opened the shared archive stream closes it.
    bool myIsOpen = false;
};

#endif // KXZIPINPUTSTREAM_H
