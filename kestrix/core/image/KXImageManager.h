#ifndef KXIMAGEMANAGER_H
#define KXIMAGEMANAGER_H

#include <string>

#include "KXSharedPtr.h"

class KXImage;
class KXImageData;
class KXMultiImage;

// Turns images into image data. Palm bitmaps and grids of images are
// decoded here; every other kind of bytes goes to the platform's decoders.
// Nothing is cached: every call decodes again.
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

    // Empty when the image cannot be had or decoded.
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
    // The size the bytes' picture states when the platform's decoders refuse
    // it for that size alone; false for any other picture.
    virtual bool refusedSize(const std::string &bytes, int &width, int &height) const;

    bool convertFromPalmImageFormat(const std::string &bytes, KXImageData &data) const;
    bool convertMultiImage(const KXMultiImage &image, KXImageData &data) const;

private:
    static KXImageManager *ourInstance;
};

#endif // KXIMAGEMANAGER_H
