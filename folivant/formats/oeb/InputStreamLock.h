#ifndef INPUTSTREAMLOCK_H
#define INPUTSTREAMLOCK_H

#include "KXInputStream.h"
#include "KXSharedPtr.h"
#include "KXUserData.h"

// Keeps a book file's stream alive on its model, so that the package, its
// documents and pictures are all read over one open archive.
class InputStreamLock : public KXUserData {
public:
    explicit InputStreamLock(const KXSharedPtr<KXInputStream> &stream) : myStream(stream) {}

private:
    KXSharedPtr<KXInputStream> myStream;
};

#endif // INPUTSTREAMLOCK_H
