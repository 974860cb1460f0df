#ifndef HTMLREADERSTREAM_H
#define HTMLREADERSTREAM_H

#include <cstddef>
#include <vector>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

// The text of an HTML page without its markup, at most a given number of
// bytes, as a stream: what encoding and language detection look at.
class HtmlReaderStream : public KXInputStream {
public:
    HtmlReaderStream(KXSharedPtr<KXInputStream> base, std::size_t limit);
    ~HtmlReaderStream() override;

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    std::size_t openedSize() const override;

private:
    KXSharedPtr<KXInputStream> myBase;
    const std::size_t myLimit;
    std::vector<char> myData;
    std::size_t mySize = 0;
    std::size_t myOffset = 0;
};

#endif // HTMLREADERSTREAM_H
