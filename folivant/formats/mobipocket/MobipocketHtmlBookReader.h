#ifndef MOBIPOCKETHTMLBOOKREADER_H
#define MOBIPOCKETHTMLBOOKREADER_H

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HtmlBookReader.h"

class PalmDocStream;

// The HTML text of a Mobipocket (or PalmDoc) book into the book model.
// Links name their targets by byte position in the text (FILEPOS) and
// pictures by record number (RECINDEX): every tag's position is kept, and
// once the text is read the positions become labels and contents entries,
// and the records pictures.
class MobipocketHtmlBookReader : public HtmlBookReader {
public:
    // Gathers the contents from the links inside the book's own table of
    // contents, the range the guide's "toc" reference opens.
    class TOCReader {
    public:
        explicit TOCReader(MobipocketHtmlBookReader &reader) : myReader(reader) {}

        void reset();
        void setStartOffset(std::uint32_t position);
        void setEndOffset(std::uint32_t position) { myEndOffset = position; }
        bool rangeContainsPosition(std::uint32_t position) const {
            return myStartOffset <= position && position < myEndOffset;
        }
        void startReadEntry(std::uint32_t position);
        void endReadEntry();
        void appendText(const char *text, std::size_t length);
        void addReference(std::uint32_t position, const std::string &text);
        const std::map<std::uint32_t, std::string> &entries() const { return myEntries; }

    private:
        MobipocketHtmlBookReader &myReader;
        std::map<std::uint32_t, std::string> myEntries;
        bool myIsActive = false;
        std::uint32_t myStartOffset = 0xFFFFFFFF;
        std::uint32_t myEndOffset = 0xFFFFFFFF;
        std::uint32_t myCurrentReference = 0;
        std::string myCurrentEntryText;
    };

    MobipocketHtmlBookReader(const std::string &fileName, BookModel &model,
                             const PlainTextFormatOptions &format, const std::string &encoding);
    ~MobipocketHtmlBookReader() override;

    // The whole text of the stream, then its pictures, labels and contents.
    void readBook(PalmDocStream &stream);
    // The cover's picture id (as a RECINDEX names it): the book opens with
    // it on a page of its own.
    void setCoverImage(int id) { coverImageId = id; }

    // "&" and the decimal position.
    static std::string positionLabel(std::uint32_t position);
    // Leading blanks and a sign allowed; no digits give 0.
    static long readDecimal(const std::string &value);

    int imageCounter = 0;
    int coverImageId = 0;
    // The cover page is made and no text has come yet: a picture of the
    // cover opening the text would show it twice.
    bool atCoverPage = false;
    std::set<std::uint32_t> fileposReferences;
    bool insideGuide = false;
    TOCReader tocReader;

protected:
    void startDocumentHandler() override;
    bool tagHandler(const HtmlTag &tag) override;
    bool characterDataHandler(const char *text, std::size_t length, bool convert) override;
    KXSharedPtr<HtmlTagAction> createAction(const std::string &tagName) override;

private:
    friend class TOCReader;

    void addImages(PalmDocStream &stream);
    void addLabelsAndContents();

    const std::string myFileName;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> myPositionToParagraph;
};

#endif // MOBIPOCKETHTMLBOOKREADER_H
