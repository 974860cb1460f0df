#ifndef KXSTREAMWALKCACHE_H
#define KXSTREAMWALKCACHE_H

#include "KXBufferedInputStream.h"
#include "KXCheckedInputStream.h"
#include "KXInputStream.h"
#include "KXSharedPtr.h"

// The attachment rules shared by the caches made by walking an archive
// once: one cache a stream object, kept as its user data.
namespace KXStreamWalkCache {

// The cache attached to that stream object under the name, made on first
// use by the Cache(KXInputStream &) constructor.
template <class Cache>
KXSharedPtr<Cache> attached(const KXSharedPtr<KXInputStream> &stream, const char *name) {
    KXSharedPtr<Cache> result = stream->getUserData(name).template dynamicCast<Cache>();
    if (result.isNull()) {
        // Walk through a view of our own, so that the positions of other
        // readers of the shared stream stay as they are; it reads in blocks,
        // since the walk reads many headers of a few dozen bytes.
        KXBufferedInputStream view(stream, 512);
        result = new Cache(view);
        stream->addUserData(name, result);
    }
    return result;
}

// Opens the stream, walks it and closes it again. Returns whether the walk
// was spoilt: the stream did not open, or it reported errors under the walk
// (a compressed archive cut short or damaged).
template <class Walk> bool walkWhole(KXInputStream &stream, Walk walk) {
    if (!stream.open()) {
        return true;
    }
    walk();
    const bool hasErrors = KXCheckedInputStream::streamHasErrors(stream);
    stream.close();
    return hasErrors;
}

} // namespace KXStreamWalkCache

#endif // KXSTREAMWALKCACHE_H
