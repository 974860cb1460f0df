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

    // Whether check values (CRC-32s) are computed from now on, for every
    // later open too: a caller that takes the content whatever it proves
    // to be (the language patterns, read by every first description of a
    // book) spares their cost. Data that does not decode or ends early
    // still shows in hasErrors(); a wrong check value no longer does. Zip
    // members heed it (their CRC-32 cost a fifth of reading a pattern);
    // the other streams keep checking.
    virtual void setCheckValuesWanted(bool wanted);

    // setCheckValuesWanted(false) on a checked stream; nothing for another.
    static void spareCheckValues(KXInputStream &stream);

    // hasErrors() of a checked stream; false for any other stream (plain
    // disk files only ever end).
    static bool streamHasErrors(const KXInputStream &stream);
};

#endif // KXCHECKEDINPUTSTREAM_H
