#include "HtmlImageTagAction.h"

#include "HtmlBookReader.h"
#include "KXFile.h"
#include "KXFileImage.h"
#include "PathHelpers.h"

void HtmlImageTagAction::run(const HtmlTag &tag) {
    if (!tag.start) {
        return;
    }
    BookReader &book = reader.bookReader;
    book.closeParagraph();
    const std::string *src = tag.attribute("SRC");
    if (src != nullptr) {
        const std::string id = decodePercentEscapes(*src);
        // Only a picture inside the book's own folder or archive is read;
        // a reader without a folder has no pictures of this kind.
        const std::string &base = reader.baseDirectoryPath;
        const std::string path = base.empty() ? std::string() : resolveBookLink(base + "x", *src);
        if (!path.empty() && KXFile(path).exists()) {
            book.appendImageRef(id, 0);
            book.addImage(id, KXSharedPtr<KXImage>(new KXFileImage("image/auto", path)));
        }
    }
    book.openParagraph(0);
}
