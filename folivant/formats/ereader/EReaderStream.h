#ifndef EREADERSTREAM_H
#define EREADERSTREAM_H

#include <cstdint>
#include <map>
#include <string>

#include "EReaderImageInfo.h"
#include "PalmDocLikeStream.h"

// The decoded PML of an eReader book: the text records one after the
// other, or the one record of a footnote. Opening reads record 0 and learns
// where the footnotes and images lie.
class EReaderStream : public PalmDocLikeStream {
public:
    enum StreamDestination { TEXT = 0, FOOTNOTE = 1 };

    explicit EReaderStream(const KXFile &file);
    // Over an already made stream of the book (memory, archive member).
    explicit EReaderStream(KXSharedPtr<KXInputStream> base);
    ~EReaderStream() override;

    // From now on the stream delivers the footnote's record; false, and no
    // change, for an unknown id.
    bool switchStreamDestination(StreamDestination destination, const std::string &id);

    // Footnote id to its record.
    const std::map<std::string, std::uint16_t> &footnotes() const { return myFootnotes; }
    // Image name to its place in the file.
    const std::map<std::string, EReaderImageInfo> &images() const { return myImages; }

    std::uint16_t compression() const { return myCompressionVersion; }
    // The metadata record named by record 0.
    std::uint16_t metadataRecord() const { return myMetadataRecord; }

protected:
    bool fillBuffer() override;
    bool processRecord() override;
    bool processZeroRecord() override;

private:
    // The record's bytes, at most maxRecordSize of them; false when its
    // offsets go backwards or reach past the file.
    bool readWholeRecord(std::uint32_t index, std::string &bytes);
    void readFootnoteIds();
    void readImageHeads();
    bool readImageHead(std::uint32_t index);

    std::uint16_t myCompressionVersion = 0;
    std::uint16_t myFirstNonTextRecord = 0;
    std::uint16_t myFootnoteCount = 0;
    std::uint16_t myFirstImageRecord = 0;
    std::uint16_t myImageRecordsEnd = 0;
    std::uint16_t myMetadataRecord = 0;
    std::uint16_t myFirstFootnoteRecord = 0;
    std::uint16_t myDataRecordsEnd = 0;

    StreamDestination myDestination = TEXT;
    bool myFootnoteRecordRead = false;
    std::map<std::string, std::uint16_t> myFootnotes;
    std::map<std::string, EReaderImageInfo> myImages;
};

#endif // EREADERSTREAM_H
