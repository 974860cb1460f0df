#ifndef RTFTEXTONLYREADER_H
#define RTFTEXTONLYREADER_H

#include <cstdint>

#include "RtfReader.h"

// Collects the document's own text, as it stands in the file, into a
// buffer of fixed size: the sample for the encoding and language step.
// Every piece is followed by one space.
class RtfTextOnlyReader : public RtfReader {
public:
    // buffer: bufferSize bytes owned by the caller; may be null.
    RtfTextOnlyReader(char *buffer, std::uint32_t bufferSize);
    ~RtfTextOnlyReader() override;

    std::uint32_t textLength() const { return myTextLength; }

    void handleText(const char *data, std::size_t length, bool needsConversion) override;
    void handlePicture(const std::string &mimeType, const std::string &filePath,
                       std::size_t dataOffset, std::size_t dataLength) override;
    void handleCodePage(int codePage) override;
    void handleDestinationChange(RtfDestination destination, bool entering) override;
    void handleAlignmentChange() override;
    void handleFontPropertyChange(RtfFontProperty property) override;
    void handleParagraphBreak() override;

private:
    bool collecting = true;
    char *const buffer;
    const std::uint32_t bufferSize;
    std::uint32_t myTextLength = 0;
};

#endif // RTFTEXTONLYREADER_H
