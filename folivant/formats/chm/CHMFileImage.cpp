/*
 * Opens the book file anew for each request, so a picture keeps the directory and a member name
 * rather than an open file; a file that no longer opens gives a null stream.
 */
#include "CHMFileImage.h"

#include "CHMDirectory.h"
#include "KXFile.h"
#include "KXInputStream.h"

CHMFileImage::CHMFileImage(const KXSharedPtr<CHMDirectory> &directory, const std::string &name)
    : KXStreamImage("image/auto", 0, 0), myDirectory(directory), myName(name) {}

CHMFileImage::~CHMFileImage() = default;

KXSharedPtr<KXInputStream> CHMFileImage::inputStream() const {
    KXSharedPtr<KXInputStream> file = KXFile(myDirectory->filePath()).openInputStream();
    if (file.isNull() || !file->open()) {
        return KXSharedPtr<KXInputStream>();
    }
    return myDirectory->openMember(file, myName);
}
