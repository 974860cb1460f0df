#ifndef MULOCATION_H
#define MULOCATION_H

#include <cstdint>
#include <string>

#include "KitLocation.h"

class MuDocument;

// A place of a MuPDF document: its mark and bookmark text. The page
// position is read in the document's present layout, so a location made
// before a new layout names the page that holds the place afterwards.
class MuLocation : public kit::Location {
public:
    MuLocation(const MuDocument &document, uint64_t mark, std::string bookmark)
        : document_(document), mark_(mark), bookmark_(std::move(bookmark)) {}
    double position() const override;
    std::string bookmark() const override { return bookmark_; }
    void release() override { delete this; }

private:
    const MuDocument &document_;
    uint64_t mark_;
    std::string bookmark_;
};

#endif // MULOCATION_H
