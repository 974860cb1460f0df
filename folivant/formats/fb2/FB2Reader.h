#ifndef FB2READER_H
#define FB2READER_H

#include <string>
#include <vector>

#include "KXXMLReader.h"

// The base of the FictionBook 2 readers: element names become tag codes,
// the prefix bound to XLink is tracked so that link targets can be read,
// and the "fb2" entity files resolve named entities.
class FB2Reader : public KXXMLReader {
public:
    enum TagCode {
        TAG_P = 0,
        TAG_SUBTITLE,
        TAG_CITE,
        TAG_TEXT_AUTHOR,
        TAG_DATE,
        TAG_SECTION,
        TAG_V,
        TAG_TITLE,
        TAG_POEM,
        TAG_STANZA,
        TAG_EPIGRAPH,
        TAG_ANNOTATION,
        TAG_SUB,
        TAG_SUP,
        TAG_CODE,
        TAG_STRIKETHROUGH,
        TAG_STRONG,
        TAG_EMPHASIS,
        TAG_A,
        TAG_IMAGE,
        TAG_BINARY,
        TAG_DESCRIPTION,
        TAG_BODY,
        TAG_EMPTY_LINE,
        TAG_TITLE_INFO,
        TAG_BOOK_TITLE,
        TAG_AUTHOR,
        TAG_LANG,
        TAG_FIRST_NAME,
        TAG_MIDDLE_NAME,
        TAG_LAST_NAME,
        TAG_COVERPAGE,
        TAG_SEQUENCE,
        TAG_GENRE,
        TAG_UNKNOWN,
    };

    FB2Reader();
    ~FB2Reader() override;

    // Exact, with case; no prefix is stripped.
    static int tagCode(const char *name);
    const std::string &xlinkPrefix() const { return myXLinkPrefix; }
    // The element's XLink href, or null.
    const char *xlinkHref(const char **attributes) const;

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    bool usesNamespaces() const override;
    void onNamespacesChanged() override;
    const std::vector<std::string> &externalEntityFiles() const override;

    virtual void startTagHandler(int tag, const char **attributes) = 0;
    virtual void endTagHandler(int tag) = 0;

private:
    std::string myXLinkPrefix;
};

#endif // FB2READER_H
