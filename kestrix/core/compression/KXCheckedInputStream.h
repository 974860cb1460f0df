#ifndef KXCHECKEDINPUTSTREAM_H
#define KXCHECKEDINPUTSTREAM_H

#include "KXInputStream.h"

// An input stream that can tell content that ended from content that was
// damaged or cut short. Reads still report only counts (a damaged stream
// delivers what it decoded before the damage, then 0); a caller that must
// know whether it got everything asks hasErrors() once read() gave 0.
//
// The archive and decoding streams (gzip, bzip2, zip and tar members, and
// the views of shared streams under them) are all of this kind, and each one also
// reports the errors of the stream it reads from, so asking the outermost
// stream of a chain is enough.
class KXCheckedInputStream : public KXInputStream {
public:
    // True when this stream, or one it reads from, met damaged or missing
    // data since it was last opened: a compressed stream that ends early or
    // does not decode, a check value or length that does not match, a
    // member shorter than its header says. A successful open clears it.
    virtual bool hasErrors() const = 0;

    // hasErrors() of a checked stream; false for any other stream (plain
    // disk files only ever end).
    static bool streamHasErrors(const KXInputStream &stream);
};

#endif // KXCHECKEDINPUTSTREAM_H
