#ifndef PLUCKERBOOKREADER_H
#define PLUCKERBOOKREADER_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BookReader.h"
#include "EncodedTextReader.h"
#include "KXSharedPtr.h"

class BookModel;
class KXInputStream;
class KXTextStyleEntry;

// Reads a Plucker book (a Palm database of "DataPlkr") into its model:
// text records become paragraphs, bitmap records images, and links to
// records and to paragraphs inside them become hyperlinks.
class PluckerBookReader : public BookReader, public EncodedTextReader {
public:
    explicit PluckerBookReader(BookModel &model);
    ~PluckerBookReader() override;

    // False when the file or its database header cannot be read; a damaged
    // record ends the reading but keeps what came before it.
    bool readDocument();

private:
    void readRecord(std::uint32_t recordSize);
    bool readText(std::uint8_t type, std::uint16_t size, std::uint32_t available);
    void readImage(std::uint8_t type, int uid, std::uint32_t recordSize);
    void readMultiImage(int uid, std::uint16_t size, std::uint32_t recordSize);
    void processTextRecord(std::size_t size, const std::vector<std::uint16_t> &paragraphSizes);
    void processTextParagraph(char *start, char *end);
    void processTextFunction(const char *code);
    void appendRun(const char *start, const char *end);
    void appendCharacter(std::uint32_t character);

    void safeBeginParagraph();
    void safeEndParagraph();
    void safeAddControl(int kind, bool start);
    void safeAddHyperlinkControl(const std::string &label);

    void setFont(int style);
    void changeFont(int style, bool start);
    void changeHeader(int level, bool start);

    static int twoBytes(const char *ptr);
    static std::string fromNumber(int number);

    std::string fileName;
    KXSharedPtr<KXInputStream> stream;
    int font = 0;
    char *buffer;
    std::string convertedText;
    bool paragraphStarted = false;
    bool paragraphIsEmpty = false;
    std::unique_ptr<KXTextStyleEntry> forcedEntry;
    std::vector<std::pair<int, bool>> delayedControls;
    std::vector<std::string> delayedHyperlinks;
    std::uint16_t compressionVersion = 0;
    std::uint8_t bytesToSkip = 0;
    std::set<std::pair<int, int>> referencedParagraphs;
    std::map<int, std::vector<int>> paragraphMap;
    std::vector<int> *currentParagraphs = nullptr;
    bool paragraphStored = false;
};

#endif // PLUCKERBOOKREADER_H
