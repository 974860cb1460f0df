#ifndef EREADERTESTBOOK_H
#define EREADERTESTBOOK_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BookModel.h"

class KXTextModel;

// Test-side maker of eReader books and a readable account of what a PML
// reading puts into a text model.
namespace ereadertest {

// Record 0 with the values the reader uses; the rest is zero.
struct ZeroRecord {
    std::uint16_t compression = 10;
    std::uint16_t firstNonText = 0;
    std::uint16_t footnoteCount = 0;
    std::uint16_t firstImage = 0;
    std::uint16_t imagesEnd = 0;
    std::uint16_t metadata = 0;
    std::uint16_t firstFootnote = 0;
    std::uint16_t dataEnd = 0;
    std::size_t size = 132;

    std::string bytes() const;
};

// A zlib stream of stored (uncompressed) deflate blocks.
std::string storedZlib(const std::string &data);
// An image record: type word, blank, name, NUL, padding, then the picture
// from offset 62, where eReader books have it.
std::string imageRecord(const std::string &type, const std::string &name,
                        const std::string &picture);
// A small valid PNG file.
std::string tinyPng();

// A whole book: record 0, the text records, the image records, the
// footnote-id record and the footnote records, the metadata record.
struct Book {
    std::uint16_t compression = 10;
    std::vector<std::string> texts;
    std::vector<std::pair<std::string, std::string>> images;
    // Written as given into the id record, and one record per text.
    std::string footnoteIds;
    std::vector<std::string> footnoteTexts;
    std::string metadata = std::string("A Title\0An Author\0\0\0", 20);

    // The record 0 values the layout gives.
    ZeroRecord zero() const;
    std::string bytes() const;
    std::string bytes(const ZeroRecord &zero) const;
    std::string record(const std::string &text) const;
};

// One line a paragraph: kind, then its entries: text as it stands, <k> and
// </k> for controls, <k:label> for hyperlinks, {...} for styles, [image:id].
std::string describe(const KXTextModel &model);

} // namespace ereadertest

#endif // EREADERTESTBOOK_H
