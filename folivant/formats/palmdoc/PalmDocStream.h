#ifndef PALMDOCSTREAM_H
#define PALMDOCSTREAM_H

#include <cstdint>
#include <string>
#include <utility>

#include "KXSharedPtr.h"
#include "PalmDocLikeStream.h"

class HuffDecompressor;

// The text of a PalmDoc or Mobipocket book: uncompressed, PalmDoc or
// HUFF/CDIC records. Records after the text hold images.
class PalmDocStream : public PalmDocLikeStream {
public:
    explicit PalmDocStream(const KXFile &file);
    explicit PalmDocStream(KXSharedPtr<KXInputStream> base);
    ~PalmDocStream() override;

    bool hasRecordsAfterText() const;
    // File offset and size of the record index places after the text, or
    // (-1, -1).
    std::pair<int, int> imageLocation(const PdbHeader &header, int index) const;
    int firstImageRecordIndex(const std::string &fileName) const;

    std::uint16_t compression() const { return compressionVersion; }

protected:
    bool processRecord() override;
    bool processZeroRecord() override;

private:
    // The bytes at the end of the record that are trailing entries, not
    // text, as the Mobipocket header's extra flags announce them.
    std::uint16_t trailingEntriesSize(std::uint16_t size);

    std::uint16_t compressionVersion = 0;
    // The extra flags of a Mobipocket book's uncompressed or PalmDoc
    // records; 0 for other books.
    std::uint16_t plainExtraFlags = 0;
    std::uint16_t textRecordCount = 0;
    KXSharedPtr<HuffDecompressor> huffDecompressor;
};

#endif // PALMDOCSTREAM_H
