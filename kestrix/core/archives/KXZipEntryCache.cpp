#include "KXZipEntryCache.h"

#include "KXInputStream.h"
#include "KXStreamWalkCache.h"
#include "KXZipHeader.h"

namespace {

const char ZIP_ENTRY_ATTACHMENT[] = "zipEntryMap";

} // namespace

KXSharedPtr<KXZipEntryCache> KXZipEntryCache::cache(const KXSharedPtr<KXInputStream> &stream) {
    return KXStreamWalkCache::attached<KXZipEntryCache>(stream, ZIP_ENTRY_ATTACHMENT);
}

KXZipEntryCache::KXZipEntryCache(KXInputStream &stream) {
    if (KXStreamWalkCache::walkWhole(stream, [this, &stream] { walk(stream); })) {
        myIsDamaged = true;
    }
}

void KXZipEntryCache::walk(KXInputStream &stream) {
    // 0 when the stream cannot tell; lengths are then checked by reading.
    const std::size_t archiveSize = stream.openedSize();
    KXZipHeader header;
    Info *previous = nullptr;
    while (header.readFrom(stream)) {
        if (!header.isLocalFileHeader()) {
            // A data descriptor: it holds the CRC-32 of the entry before it.
            if (previous != nullptr && !previous->crcIsKnown) {
                previous->crc32 = header.crc32;
                previous->crcIsKnown = true;
            }
            previous = nullptr;
            continue;
        }
        const std::size_t nameStart = stream.offset();
        if (archiveSize != 0 && nameStart + header.nameLength > archiveSize) {
            myIsDamaged = true;
            return;
        }
        std::string name(header.nameLength, '\0');
        if (stream.read(&name[0], name.size()) != name.size()) {
            myIsDamaged = true;
            return;
        }
        const long long extraStart = static_cast<long long>(stream.offset());
        // The extra field may hold the entry's true (Zip64) sizes.
        const bool extraIsWhole = header.readExtraField(stream);
        Info &info = myEntries[name];
        info = Info();
        info.dataOffset = extraStart + header.extraLength;
        info.compressionMethod = header.compressionMethod;
        info.compressedSize = header.compressedSize;
        info.uncompressedSize = header.uncompressedSize;
        const bool sizesFollow = header.hasDataDescriptor();
        if (!extraIsWhole || !header.skipEntry(stream)) {
            // Where this entry's data ends is unknown, and so is where the
            // next entry starts.
            info.isDamaged = true;
            myIsDamaged = true;
            return;
        }
        info.compressedSize = header.compressedSize;
        info.uncompressedSize = header.uncompressedSize;
        // The header of an entry whose sizes follow its data holds no CRC;
        // the descriptor after the data gives it.
        info.crc32 = header.crc32;
        info.crcIsKnown = !sizesFollow;
        previous = &info;
        const unsigned long long dataEnd =
            static_cast<unsigned long long>(info.dataOffset) + info.compressedSize;
        if (archiveSize != 0 && dataEnd > archiveSize) {
            info.isDamaged = true;
            myIsDamaged = true;
            return;
        }
    }
    myIsDamaged = header.signature != KXZipHeader::SIGNATURE_CENTRAL_DIRECTORY &&
                  header.signature != KXZipHeader::SIGNATURE_END_OF_CENTRAL_DIRECTORY;
}

KXZipEntryCache::Info KXZipEntryCache::info(const std::string &entryName) const {
    const auto it = myEntries.find(entryName);
    return it == myEntries.end() ? Info() : it->second;
}

void KXZipEntryCache::collectFileNames(std::vector<std::string> &names) const {
    for (const auto &entry : myEntries) {
        names.push_back(entry.first);
    }
}
