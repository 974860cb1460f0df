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
        Measure measure;
        return singleData(static_cast<const KXSingleImage &>(image), measure);
    }
    KXSharedPtr<KXImageData> data = createData();
    if (data.isNull() || !convertMultiImage(static_cast<const KXMultiImage &>(image), *data)) {
        return KXSharedPtr<KXImageData>();
    }
    return data;
}

KXSharedPtr<KXImageData> KXImageManager::singleData(const KXSingleImage &image,
                                                    Measure &measure) const {
    const std::string key = image.mimeType() == "image/palm" ? std::string() : image.sourceKey();
    if (!key.empty()) {
        bool known = false;
        {
            std::lock_guard<std::mutex> lock(myMeasuredLock);
            const auto found = myMeasured.find(key);
            known = found != myMeasured.end();
            if (known) {
                measure = found->second;
            }
        }
        if (known && measure.kind != Measure::Held) {
            return KXSharedPtr<KXImageData>();
        }
        if (known) {
            KXSharedPtr<KXImageData> data = createData();
            const KXSharedPtr<KXSingleImage> source = image.copy();
            if (!data.isNull() && !source.isNull() &&
                holdMeasured(source, measure.width, measure.height, *data)) {
                return data;
            }
        }
    }
    KXSharedPtr<KXImageData> data = measureSingle(image, measure);
    // A picture that could not be read (a card taken out) is read again
    // next time; what its bytes said is kept.
    if (!key.empty() && measure.kind != Measure::Missing && !image.copy().isNull()) {
        std::lock_guard<std::mutex> lock(myMeasuredLock);
        if (myMeasured.size() >= MeasuredSources) {
            myMeasured.clear();
        }
        myMeasured[key] = measure;
    }
    return data;
}

// Only the first bytes are read while a picture is measured; the copy reads
// the whole again when the picture is drawn.
KXSharedPtr<std::string> KXImageManager::headOf(const KXSingleImage &image) const {
    if (image.copy().isNull()) {
        return KXSharedPtr<std::string>();
    }
    KXSharedPtr<std::string> head = image.headData(HeaderBytes);
    // A picture shorter than the head is all there, and is held as it is.
    if (head.isNull() || head->empty() || head->size() < HeaderBytes) {
        return KXSharedPtr<std::string>();
    }
    return head;
}

KXSharedPtr<KXImageData> KXImageManager::measureSingle(const KXSingleImage &image,
                                                       Measure &measure) const {
    measure = Measure();
    KXSharedPtr<KXImageData> data = createData();
    if (data.isNull()) {
        return data;
    }
    const auto held = [&measure, &data]() {
        measure.kind = Measure::Held;
        measure.width = data->width();
        measure.height = data->height();
        return data;
    };
    const auto refused = [this, &measure](const std::string &bytes) {
        int width = 0;
        int height = 0;
        measure.kind = Measure::Refused;
        if (refusedSize(bytes, width, height)) {
            measure.width = width;
            measure.height = height;
        }
        return KXSharedPtr<KXImageData>();
    };
    if (image.mimeType() == "image/palm") {
        const KXSharedPtr<std::string> bytes = image.stringData();
        if (bytes.isNull() || bytes->empty() || !convertFromPalmImageFormat(*bytes, *data)) {
            return KXSharedPtr<KXImageData>();
        }
        return held();
    }
    const KXSharedPtr<std::string> head = headOf(image);
    if (!head.isNull()) {
        const KXSharedPtr<KXSingleImage> source = image.copy();
        if (convertImageDeferred(head, source, *data)) {
            return held();
        }
        int width = 0;
        int height = 0;
        if (refusedSize(*head, width, height)) {
            return refused(*head);
        }
        // The size was not in the head (a JPEG's first scan after long
        // metadata, a document format): a little more is read for it, never
        // the whole of a picture that could be of any length. A picture
        // shorter than that is all there and measured whole.
        const KXSharedPtr<std::string> more = image.headData(MeasureBytes);
        if (more.isNull()) {
            return KXSharedPtr<KXImageData>();
        }
        if (more->size() <= head->size()) {
            return refused(*head);
        }
        const bool whole = more->size() < MeasureBytes;
        if (convertImageDeferred(more, whole ? KXSharedPtr<KXSingleImage>() : source, *data)) {
            return held();
        }
        return refused(*more);
    }
    const KXSharedPtr<std::string> bytes = image.stringData();
    if (bytes.isNull() || bytes->empty()) {
        return KXSharedPtr<KXImageData>();
    }
    if (convertImageDeferred(bytes, KXSharedPtr<KXSingleImage>(), *data)) {
        return held();
    }
    return refused(*bytes);
}

bool KXImageManager::refusedSize(const std::string &, int &, int &) const {
    return false;
}

bool KXImageManager::holdMeasured(const KXSharedPtr<KXSingleImage> &, int, int,
                                  KXImageData &) const {
    return false;
}

// The frame is drawn pixel by pixel through the data's cursor, its inside
// left white: a few thousand pixels whatever the picture claimed.
KXSharedPtr<KXImageData> KXImageManager::imageOrPlaceholder(const KXImage &image) const {
    if (!image.isSingle()) {
        return imageData(image);
    }
    // The header in the first bytes says as much as the whole picture: a
    // photograph refused is not read, nor inflated, whole for its box.
    Measure measure;
    KXSharedPtr<KXImageData> data = singleData(static_cast<const KXSingleImage &>(image), measure);
    if (!data.isNull() || measure.kind != Measure::Refused) {
        return data;
    }
    const int statedWidth = measure.width;
    const int statedHeight = measure.height;
    if (statedWidth <= 0 || statedHeight <= 0) {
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

bool KXImageManager::convertImageDeferred(const KXSharedPtr<std::string> &bytes,
                                          const KXSharedPtr<KXSingleImage> &source,
                                          KXImageData &data) const {
    const KXSharedPtr<std::string> whole = source.isNull() ? bytes : source->stringData();
    return !whole.isNull() && convertImageDirect(*whole, data);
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
