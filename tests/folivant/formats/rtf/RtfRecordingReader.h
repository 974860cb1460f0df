#ifndef RTFRECORDINGREADER_H
#define RTFRECORDINGREADER_H

#include <string>
#include <vector>

#include "RtfReader.h"

// Writes down every handler call as a line, so that tests compare what the
// tokenizer reported:
//   "t:TEXT" document text, "u:TEXT" UTF-8 text of the keyword table (runs
//   of the same kind that follow each other are joined), "p:MIME OFF LEN",
//   "c:CODE", "d:DEST+" or "d:DEST-", "a:ALIGN", "f:PROP=VALUE", "par".
class RtfRecordingReader : public RtfReader {
public:
    RtfRecordingReader() : RtfReader("") {}

    void handleText(const char *data, std::size_t length, bool needsConversion) override {
        const std::string prefix = needsConversion ? "t:" : "u:";
        if (!events.empty() && events.back().compare(0, 2, prefix) == 0) {
            events.back().append(data, length);
        } else {
            events.push_back(prefix + std::string(data, length));
        }
        ++textCalls;
    }
    void handlePicture(const std::string &mimeType, const std::string &, std::size_t offset,
                       std::size_t length) override {
        events.push_back("p:" + mimeType + " " + std::to_string(offset) + " " +
                         std::to_string(length));
    }
    void handleCodePage(int codePage) override {
        events.push_back("c:" + std::to_string(codePage));
    }
    void handleDestinationChange(RtfDestination destination, bool entering) override {
        events.push_back("d:" + std::to_string(destination) + (entering ? "+" : "-"));
    }
    void handleAlignmentChange() override {
        events.push_back("a:" + std::to_string(groupState.alignment));
    }
    void handleFontPropertyChange(RtfFontProperty property) override {
        const bool value = property == PROP_BOLD     ? groupState.bold
                           : property == PROP_ITALIC ? groupState.italic
                                                     : groupState.underline;
        events.push_back("f:" + std::to_string(property) + "=" + (value ? "1" : "0"));
    }
    void handleParagraphBreak() override { events.push_back("par"); }

    std::vector<std::string> events;
    int textCalls = 0;
};

#endif // RTFRECORDINGREADER_H
