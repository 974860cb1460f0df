#ifndef ENCODEDTEXTREADER_H
#define ENCODEDTEXTREADER_H

#include <string>

#include "KXSharedPtr.h"

class KXEncodingConverter;

// The base of every reader that turns a book's bytes into UTF-8: it holds
// the converter of the book's encoding, fed the stream's bytes in order.
class EncodedTextReader {
public:
    explicit EncodedTextReader(const std::string &encoding);
    virtual ~EncodedTextReader();

protected:
    // Never empty: an unknown encoding passes the bytes through.
    KXSharedPtr<KXEncodingConverter> converter;
};

#endif // ENCODEDTEXTREADER_H
