#include "KXTarHeaderCache.h"

#include "KXInputStream.h"
#include "KXStreamWalkCache.h"

namespace {

const char TAR_HEADER_ATTACHMENT[] = "tarHeaderMap";

} // namespace

KXSharedPtr<KXTarHeaderCache> KXTarHeaderCache::cache(const KXSharedPtr<KXInputStream> &stream) {
    return KXStreamWalkCache::attached<KXTarHeaderCache>(stream, TAR_HEADER_ATTACHMENT);
}

KXTarHeaderCache::KXTarHeaderCache(KXInputStream &stream) {
    if (KXStreamWalkCache::walkWhole(stream, [this, &stream] { walk(stream); })) {
        myIsDamaged = true;
    }
}

void KXTarHeaderCache::walk(KXInputStream &stream) {
    // 0 when the stream cannot tell (a compressed archive); then a cut is
    // found by the decompression under the walk.
    const unsigned long long archiveSize = stream.openedSize();
    KXTarHeader header;
    while (header.read(stream)) {
        if (header.isRegularFile) {
            myHeaders[header.name] = header;
        }
        const unsigned long long dataBlocks =
            (static_cast<unsigned long long>(header.size) + KXTarHeader::BLOCK_SIZE - 1) /
            KXTarHeader::BLOCK_SIZE;
        const unsigned long long next = header.dataOffset + dataBlocks * KXTarHeader::BLOCK_SIZE;
        if ((archiveSize != 0 && header.dataOffset + header.size > archiveSize) ||
            next > 0x7FFFFFFF) {
            myIsDamaged = true;
            return;
        }
        stream.seek(static_cast<int>(next), true);
        header.name.clear();
    }
    myIsDamaged = header.isDamaged;
}

KXTarHeader KXTarHeaderCache::header(const std::string &entryName) const {
    const auto it = myHeaders.find(entryName);
    return it == myHeaders.end() ? KXTarHeader() : it->second;
}

void KXTarHeaderCache::collectFileNames(std::vector<std::string> &names) const {
    for (const auto &entry : myHeaders) {
        names.push_back(entry.first);
    }
}
