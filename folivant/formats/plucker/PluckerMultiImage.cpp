/*
 * Answers for each grid position with the bitmap named there, resolving its id in the shared image
 * map at every call.
 */
#include "PluckerMultiImage.h"

#include <cstdint>

PluckerMultiImage::PluckerMultiImage(unsigned rows, unsigned columns, const KXImageMap &imageMap)
    : myRows(rows), myColumns(columns), myImageMap(imageMap) {}

PluckerMultiImage::~PluckerMultiImage() = default;

unsigned PluckerMultiImage::rows() const {
    return myRows;
}

unsigned PluckerMultiImage::columns() const {
    return myColumns;
}

KXSharedPtr<KXImage> PluckerMultiImage::subImage(unsigned row, unsigned column) const {
    // Pieces lie row by row: with 3 columns, row 1 and column 2 give index 5. The 64-bit product
    // keeps a huge row from wrapping round to a valid index.
    const std::uint64_t index = static_cast<std::uint64_t>(row) * myColumns + column;
    if (index >= myIds.size()) {
        return KXSharedPtr<KXImage>();
    }
    const auto it = myImageMap.find(myIds[index]);
    if (it == myImageMap.end() || it->second.isNull() || !it->second->isSingle()) {
        return KXSharedPtr<KXImage>();
    }
    return it->second;
}

void PluckerMultiImage::addPieceId(const std::string &id) {
    myIds.push_back(id);
}
