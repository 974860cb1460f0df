#ifndef KXINPUTSTREAMDECORATOR_H
#define KXINPUTSTREAMDECORATOR_H

#include "KXCheckedInputStream.h"
#include "KXSharedPtr.h"

// A view of a shared stream with a read position of its own, so that
// several readers can take turns over one stream: each read first moves the
// base to where this view left off. The archive and decoding streams use
// its block-reading kind, KXBufferedInputStream.
class KXInputStreamDecorator : public KXCheckedInputStream {
public:
    explicit KXInputStreamDecorator(const KXSharedPtr<KXInputStream> &base);
    // Releases the base without closing it.
    ~KXInputStreamDecorator() override;

    // Opens the base; the position becomes the base's offset.
    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    // Closes the base.
    void close() override;
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    std::size_t openedSize() const override;

    bool hasErrors() const override;

    const KXSharedPtr<KXInputStream> &baseStream() const { return myBaseStream; }

private:
    KXSharedPtr<KXInputStream> myBaseStream;
    std::size_t myPosition = 0;
};

#endif // KXINPUTSTREAMDECORATOR_H
