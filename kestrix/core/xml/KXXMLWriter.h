#ifndef KXXMLWRITER_H
#define KXXMLWRITER_H

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KXOutputStream.h"

// Writes indented, line-oriented UTF-8 XML to a stream that the caller opens
// and closes. Nothing is escaped: names, values and text go out byte for
// byte, so callers escape what they hand over.
class KXXMLWriter {
public:
    class Tag {
    public:
        Tag(const std::string &name, bool single);

        void addAttribute(const std::string &name, const std::string &value);
        // An empty text changes nothing.
        void addData(const std::string &data);
        bool isSingle() const { return mySingle; }
        bool isDataEmpty() const { return myData.empty(); }

        void writeStart(KXOutputStream &stream) const;
        void writeEnd(KXOutputStream &stream) const;

    private:
        const std::string myName;
        std::string myData;
        bool mySingle;
        std::vector<std::pair<std::string, std::string>> myAttributes;
    };

    // Writes the declaration line at once.
    explicit KXXMLWriter(KXOutputStream &stream);
    // Writes nothing: tags left open stay unfinished in the stream.
    virtual ~KXXMLWriter();

    KXXMLWriter(const KXXMLWriter &) = delete;
    KXXMLWriter &operator=(const KXXMLWriter &) = delete;

    // A single tag is written in the self-closing form unless it gets text.
    void addTag(const std::string &name, bool single);
    // Both apply to the tag added last, until the next tag or close; without
    // one they are ignored.
    void addAttribute(const std::string &name, const std::string &value);
    void addData(const std::string &data);
    // Closes the innermost open tag (a single tag needs no closing).
    void closeTag();
    void closeAllTags();
    // Writes the tag added last, whose start was held back for attributes
    // and text.
    void flushTagStart();

private:
    void writeIndent(std::size_t depth);

    KXOutputStream &myStream;
    std::unique_ptr<Tag> myCurrentTag;
    std::deque<std::unique_ptr<Tag>> myTagStack;
};

#endif // KXXMLWRITER_H
