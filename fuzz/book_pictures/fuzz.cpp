// Arbitrary bytes as a book's picture (an ePub's, a Mobipocket's, an FB2's
// or a cover) through the engine's image manager and the toolkit's readers,
// as the reading view and the cover store decode them: the header's claim
// is read first, and no picture larger than any picture may be is made.
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "KXImageData.h"
#include "KXImageManager.h"
#include "KXQtImageManager.h"
#include "KXSharedPtr.h"
#include "KXSingleImage.h"

namespace {

class BookPictureBytes : public KXSingleImage {
public:
    explicit BookPictureBytes(const std::string &bytes)
        : KXSingleImage("image/auto"), myBytes(new std::string(bytes)) {}
    KXSharedPtr<std::string> stringData() const override { return myBytes; }

private:
    KXSharedPtr<std::string> myBytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_book_pictures";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (!KXImageManager::hasInstance()) {
        KXImageManager::installInstance(new KXQtImageManager());
    }
    const BookPictureBytes picture(std::string(reinterpret_cast<const char *>(data), size));
    const KXSharedPtr<KXImageData> decoded = KXImageManager::Instance().imageData(picture);
    if (!decoded.isNull() && !KXImageData::isAllowedSize(decoded->width(), decoded->height())) {
        __builtin_trap();
    }
    return 0;
}
