#ifndef KXIMAGEMANAGER_H
#define KXIMAGEMANAGER_H

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "KXSharedPtr.h"

class KXImage;
class KXImageData;
class KXMultiImage;
class KXSingleImage;

// Turns images into image data. Palm bitmaps and grids of images are
// decoded here; every other kind of bytes goes to the platform's decoders.
// No pixels are kept here; what a picture that can be read again measured
// (its size, or its refusal) is kept by its source (KXSingleImage::
// sourceKey), so that a picture a chapter shows hundreds of times is read
// once.
//
// One manager is installed at engine start-up and lives for the whole run.
class KXImageManager {
public:
    // The installed manager; one must be installed.
    static KXImageManager &Instance();
    static bool hasInstance();
    // Installs the manager of the run and takes ownership. The first one
    // installed stays: a later one is deleted and false returned.
    static bool installInstance(KXImageManager *manager);
    // Deletes the installed manager (nothing in a run calls this).
    static void deleteInstance();

    KXImageManager() = default;
    KXImageManager(const KXImageManager &) = delete;
    KXImageManager &operator=(const KXImageManager &) = delete;
    virtual ~KXImageManager();

    // Empty when the image cannot be had or decoded. Where the platform can
    // tell a picture's size from its header (convertImageDeferred), the
    // data knows its size at once and decodes its pixels when they are
    // first asked for: laying out and counting pages only measure.
    KXSharedPtr<KXImageData> imageData(const KXImage &image) const;

    // The picture, or, when its decoder refuses it for its size alone (a
    // well-formed picture past the memory a decode may take), a placeholder
    // of its box: a dark frame in its proportions, reduced to fit
    // PlaceholderSide pixels a side, which the page reduces further as it
    // would the picture. Empty when the image cannot be had or decoded.
    KXSharedPtr<KXImageData> imageOrPlaceholder(const KXImage &image) const;
    static const int PlaceholderSide = 800;

    // A new image data object with no picture.
    virtual KXSharedPtr<KXImageData> createData() const = 0;
    // Decodes bytes of a format the platform recognises from the bytes.
    virtual bool convertImageDirect(const std::string &bytes, KXImageData &data) const = 0;
    // Gives data the size the picture will decode at, read from its header,
    // and leaves the decoding of its pixels until they are asked for; false
    // when the picture would not decode at that size. bytes are the whole
    // picture, or with a source only its first bytes, and the data reads the
    // whole from the source when it decodes. The default decodes at once.
    virtual bool convertImageDeferred(const KXSharedPtr<std::string> &bytes,
                                      const KXSharedPtr<KXSingleImage> &source,
                                      KXImageData &data) const;
    // How much of a picture is read, and inflated, to find its size: the
    // headers of the pictures in books lie well within it. A picture whose
    // size is not found there (a document format, such as SVG, tells it
    // only whole) is read no further than MeasureBytes to find it, and is
    // refused past them; it is never read whole for its size.
    static const std::size_t HeaderBytes = 64 * 1024;
    static const std::size_t MeasureBytes = 2 * 1024 * 1024;
    // What is kept of the pictures measured, at most: a book's pictures.
    static const std::size_t MeasuredSources = 4096;
    // The size the bytes' picture states when the platform's decoders refuse
    // it for that size alone; false for any other picture.
    virtual bool refusedSize(const std::string &bytes, int &width, int &height) const;
    // Gives data a picture measured before at width x height, whose pixels
    // source reads when they are asked for; false where the platform
    // cannot (then it is measured again).
    virtual bool holdMeasured(const KXSharedPtr<KXSingleImage> &source, int width, int height,
                              KXImageData &data) const;

    bool convertFromPalmImageFormat(const std::string &bytes, KXImageData &data) const;
    bool convertMultiImage(const KXMultiImage &image, KXImageData &data) const;

private:
    // What a single picture measured as: held at its size, refused (with
    // the size its header states, 0 x 0 when none) or not had at all.
    struct Measure {
        enum Kind { Held, Refused, Missing } kind = Missing;
        int width = 0;
        int height = 0;
    };
    // The picture's data, measured or taken from what was measured of its
    // source; measure says which.
    KXSharedPtr<KXImageData> singleData(const KXSingleImage &image, Measure &measure) const;
    KXSharedPtr<KXImageData> measureSingle(const KXSingleImage &image, Measure &measure) const;
    // The first HeaderBytes of a picture that can be read again on its own
    // and is longer than them; empty when it is to be read whole.
    KXSharedPtr<std::string> headOf(const KXSingleImage &image) const;

    static KXImageManager *ourInstance;
    mutable std::mutex myMeasuredLock;
    mutable std::map<std::string, Measure> myMeasured;
};

#endif // KXIMAGEMANAGER_H
