#include "RtfTextOnlyReader.h"

#include <cstring>

RtfTextOnlyReader::RtfTextOnlyReader(char *buffer, std::uint32_t bufferSize)
    : RtfReader(""), buffer(buffer), bufferSize(bufferSize) {}

RtfTextOnlyReader::~RtfTextOnlyReader() = default;

void RtfTextOnlyReader::handleText(const char *data, std::size_t length, bool needsConversion) {
    (void)needsConversion;
    if (buffer == nullptr || !collecting || myTextLength >= bufferSize) {
        return;
    }
    const std::size_t room = bufferSize - myTextLength;
    const std::size_t n = length < room ? length : room;
    std::memcpy(buffer + myTextLength, data, n);
    myTextLength += static_cast<std::uint32_t>(n);
    if (myTextLength < bufferSize) {
        buffer[myTextLength++] = ' ';
    }
}

void RtfTextOnlyReader::handleDestinationChange(RtfDestination destination, bool entering) {
    switch (destination) {
    case DEST_IGNORED:
    case DEST_INFO:
    case DEST_TITLE:
    case DEST_AUTHOR:
    case DEST_PICTURE:
    case DEST_STYLESHEET:
        collecting = !entering;
        break;
    case DEST_FOOTNOTE:
        if (entering) {
            collecting = true;
        }
        break;
    default:
        break;
    }
}

void RtfTextOnlyReader::handlePicture(const std::string &, const std::string &, std::size_t,
                                      std::size_t) {}

void RtfTextOnlyReader::handleCodePage(int) {}

void RtfTextOnlyReader::handleAlignmentChange() {}

void RtfTextOnlyReader::handleFontPropertyChange(RtfFontProperty) {}

void RtfTextOnlyReader::handleParagraphBreak() {}
