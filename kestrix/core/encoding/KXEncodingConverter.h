#ifndef KXENCODINGCONVERTER_H
#define KXENCODINGCONVERTER_H

#include <string>

// Turns a book's bytes into UTF-8, chunk after chunk. A character that a
// chunk boundary cuts is held back and completed by the next chunk; after
// the last chunk, flush() gives what is still held back. A caller that
// converts independent pieces with one converter calls reset() between them.
class KXEncodingConverter {
public:
    static const int TableSize = 256;
    // What a byte that stands for no character becomes (U+FFFD).
    static const char ReplacementCharacter[];

    KXEncodingConverter() = default;
    KXEncodingConverter(const KXEncodingConverter &) = delete;
    KXEncodingConverter &operator=(const KXEncodingConverter &) = delete;
    virtual ~KXEncodingConverter();

    // Appends the UTF-8 text of the bytes [start, end) to dst.
    virtual void convert(std::string &dst, const char *start, const char *end) = 0;
    // Forgets held-back bytes.
    virtual void reset() = 0;
    // Fills table[b] with the Unicode value of the single byte b. False when
    // the encoding is not a one-byte encoding: then no table describes it.
    virtual bool fillTable(int *table) = 0;
    // The end of the text: appends what the held-back bytes stand for (an
    // unfinished character becomes U+FFFD) and starts afresh.
    virtual void flush(std::string &dst);
    // Whether bytes 1 to 127 converted now come out as they are: the
    // encoding writes them so and no bytes are held back. A caller may then
    // take such bytes as they stand (the short values of a page's markup).
    virtual bool copiesAscii() const;

    void convertString(std::string &dst, const std::string &src);
};

#endif // KXENCODINGCONVERTER_H
