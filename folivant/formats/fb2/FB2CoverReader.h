#ifndef FB2COVERREADER_H
#define FB2COVERREADER_H

#include <string>
#include <vector>

#include "FB2Reader.h"
#include "KXSharedPtr.h"

class BookRecord;
class KXBase64EncodedImage;
class KXImage;

// Finds the picture the coverpage names and collects the base64 text of
// that one binary; leaves after the description when there is none.
class FB2CoverReader : public FB2Reader {
public:
    explicit FB2CoverReader(const BookRecord &book);
    ~FB2CoverReader() override;

    // Empty when the book names no cover or holds no text for it.
    KXSharedPtr<KXImage> readCoverImage();

protected:
    void characterDataHandler(const char *text, int length) override;
    void startTagHandler(int tag, const char **attributes) override;
    void endTagHandler(int tag) override;

private:
    std::string myFilePath;
    bool myInsideCoverpage = false;
    std::string myImageReference;
    KXSharedPtr<KXBase64EncodedImage> myImage;
    std::vector<std::string> myImageBuffer;
};

#endif // FB2COVERREADER_H
