#ifndef KXBASE64ENCODEDIMAGE_H
#define KXBASE64ENCODEDIMAGE_H

#include <string>
#include <vector>

#include "KXSingleImage.h"

// A picture embedded in a book as base64 text (FictionBook binaries). The
// text is collected piece by piece while the book is read, decoded on first
// use and then dropped, so the picture is never held twice.
class KXBase64EncodedImage : public KXSingleImage {
public:
    explicit KXBase64EncodedImage(const std::string &mimeType);
    ~KXBase64EncodedImage() override;

    // Pieces may hold line breaks and blanks. Once decoded, the picture
    // takes no more text.
    void addData(const std::vector<std::string> &pieces);
    // length bytes of text from offset (fewer when text ends sooner).
    void addData(const std::string &text, std::size_t offset, std::size_t length);

    KXSharedPtr<std::string> stringData() const override;

private:
    void decode() const;

    mutable std::string myEncodedText;
    mutable KXSharedPtr<std::string> myDecodedBytes;
};

#endif // KXBASE64ENCODEDIMAGE_H
