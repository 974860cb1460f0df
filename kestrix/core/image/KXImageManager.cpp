#include "KXImageManager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "KXImageData.h"
#include "KXInstanceSlot.h"
#include "KXMultiImage.h"
#include "KXPalmBitmapDecoder.h"
#include "KXSingleImage.h"

KXImageManager *KXImageManager::ourInstance = nullptr;

KXImageManager &KXImageManager::Instance() {
    return *ourInstance;
}

bool KXImageManager::hasInstance() {
    return ourInstance != nullptr;
}

bool KXImageManager::installInstance(KXImageManager *manager) {
    return KXInstanceSlot::install(ourInstance, manager);
}

void KXImageManager::deleteInstance() {
    KXInstanceSlot::remove(ourInstance);
}

KXImageManager::~KXImageManager() = default;

KXSharedPtr<KXImageData> KXImageManager::imageData(const KXImage &image) const {
    if (image.isSingle()) {
        const KXSingleImage &single = static_cast<const KXSingleImage &>(image);
        KXSharedPtr<std::string> bytes = single.stringData();
        if (bytes.isNull() || bytes->empty()) {
            return KXSharedPtr<KXImageData>();
        }
        KXSharedPtr<KXImageData> data = createData();
        if (data.isNull()) {
            return data;
        }
        const bool ok = single.mimeType() == "image/palm"
                            ? convertFromPalmImageFormat(*bytes, *data)
                            : convertImageDirect(*bytes, *data);
        return ok ? data : KXSharedPtr<KXImageData>();
    }
    KXSharedPtr<KXImageData> data = createData();
    if (data.isNull() || !convertMultiImage(static_cast<const KXMultiImage &>(image), *data)) {
        return KXSharedPtr<KXImageData>();
    }
    return data;
}

bool KXImageManager::refusedSize(const std::string &, int &, int &) const {
    return false;
}

// The frame is drawn pixel by pixel through the data's cursor, its inside
// left white: a few thousand pixels whatever the picture claimed.
KXSharedPtr<KXImageData> KXImageManager::imageOrPlaceholder(const KXImage &image) const {
    KXSharedPtr<KXImageData> data = imageData(image);
    if (!data.isNull() || !image.isSingle()) {
        return data;
    }
    const KXSingleImage &single = static_cast<const KXSingleImage &>(image);
    const KXSharedPtr<std::string> bytes = single.stringData();
    int statedWidth = 0;
    int statedHeight = 0;
    if (bytes.isNull() || single.mimeType() == "image/palm" ||
        !refusedSize(*bytes, statedWidth, statedHeight) || statedWidth <= 0 || statedHeight <= 0) {
        return KXSharedPtr<KXImageData>();
    }
    const double factor =
        std::min(1.0, double(PlaceholderSide) / double(std::max(statedWidth, statedHeight)));
    const int width = std::max(1, static_cast<int>(double(statedWidth) * factor));
    const int height = std::max(1, static_cast<int>(double(statedHeight) * factor));
    data = createData();
    if (data.isNull()) {
        return data;
    }
    data->init(width, height);
    if (data->width() != width || data->height() != height) {
        return KXSharedPtr<KXImageData>();
    }
    const int thickness = std::max(2, std::max(width, height) / 100);
    const auto dark = [&data](int x, int y) {
        data->setPosition(x, y);
        data->setPixel(0x40, 0x40, 0x40);
    };
    for (int y = 0; y < height; ++y) {
        const bool edgeRow = y < thickness || y >= height - thickness;
        for (int x = 0; x < width; ++x) {
            if (!edgeRow && x == thickness) {
                x = std::max(x, width - thickness);
            }
            dark(x, y);
        }
    }
    return data;
}

bool KXImageManager::convertFromPalmImageFormat(const std::string &bytes, KXImageData &data) const {
    return KXPalmBitmapDecoder::decode(bytes, data);
}

bool KXImageManager::convertMultiImage(const KXMultiImage &image, KXImageData &data) const {
    const unsigned rows = image.rows();
    const unsigned columns = image.columns();
    if (rows == 0 || columns == 0) {
        return false;
    }
    // A grid larger than any picture may be cannot be assembled, whatever
    // its pieces are; refuse it before decoding a single one.
    if (static_cast<std::int64_t>(rows) * columns > KXImageData::MaxPixels) {
        return false;
    }
    std::vector<KXSharedPtr<KXImageData>> pieces;
    pieces.reserve(static_cast<std::size_t>(rows) * columns);
    std::int64_t totalWidth = 0;
    std::int64_t totalHeight = 0;
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned column = 0; column < columns; ++column) {
            KXSharedPtr<KXImage> piece = image.subImage(row, column);
            if (piece.isNull()) {
                return false;
            }
            KXSharedPtr<KXImageData> pieceData = imageData(*piece);
            if (pieceData.isNull()) {
                return false;
            }
            if (row > 0 && pieceData->width() != pieces[column]->width()) {
                return false;
            }
            if (column > 0 && pieceData->height() != pieces[row * columns]->height()) {
                return false;
            }
            if (row == 0) {
                totalWidth += pieceData->width();
            }
            if (column == 0) {
                totalHeight += pieceData->height();
            }
            // The sums grow piece by piece; stop as soon as they cannot fit.
            if (!KXImageData::isAllowedSize(totalWidth, totalHeight)) {
                return false;
            }
            pieces.push_back(pieceData);
        }
    }
    data.init(static_cast<int>(totalWidth), static_cast<int>(totalHeight));
    // A failed allocation leaves no picture; an empty grid has none anyway.
    if (totalWidth > 0 && totalHeight > 0 &&
        (data.width() != totalWidth || data.height() != totalHeight)) {
        return false;
    }
    int y = 0;
    for (unsigned row = 0; row < rows; ++row) {
        int x = 0;
        for (unsigned column = 0; column < columns; ++column) {
            data.copyFrom(*pieces[row * columns + column], x, y);
            x += pieces[column]->width();
        }
        y += pieces[row * columns]->height();
    }
    return true;
}
