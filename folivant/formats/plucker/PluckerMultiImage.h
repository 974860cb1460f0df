#ifndef PLUCKERMULTIIMAGE_H
#define PLUCKERMULTIIMAGE_H

#include <string>
#include <vector>

#include "KXImageMap.h"
#include "KXMultiImage.h"

// A large Plucker picture: a grid of bitmaps of the same book, looked up
// by id in the book's image map when the picture is drawn, so the pieces
// may come before or after the grid in the file.
class PluckerMultiImage : public KXMultiImage {
public:
    // The map is the book model's; the image lives in it and dies with it.
    PluckerMultiImage(unsigned rows, unsigned columns, const KXImageMap &imageMap);
    ~PluckerMultiImage() override;

    unsigned rows() const override;
    unsigned columns() const override;
    // Empty for a position past the pieces, a missing piece, or a piece
    // that is no single bitmap: a grid naming itself or another grid would
    // never finish drawing.
    KXSharedPtr<KXImage> subImage(unsigned row, unsigned column) const override;

    // Pieces are given row by row.
    void addPieceId(const std::string &id);

private:
    const unsigned myRows;
    const unsigned myColumns;
    const KXImageMap &myImageMap;
    std::vector<std::string> myIds;
};

#endif // PLUCKERMULTIIMAGE_H
