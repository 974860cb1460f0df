#ifndef KXXMLREADER_H
#define KXXMLREADER_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

class KXXMLReaderInternal;

// The base of every XML reader of the engine: an event reader over expat.
// A derived reader overrides the handlers it needs; the base opens and feeds
// the input, decides the document encoding, reads the reader's own entity
// files before the document, keeps the namespace-prefix maps when asked and
// lets a handler stop the parse.
//
// Entity definitions come only from the files the derived reader names in
// externalEntityFiles(): nothing a document says (a DOCTYPE's system id, an
// external entity) makes the reader open a file.
class KXXMLReader {
public:
    // Chooses an attribute by its name, given the reader whose namespace
    // map is in force.
    class AttributeNamePredicate {
    public:
        virtual ~AttributeNamePredicate() = default;
        virtual bool accepts(const KXXMLReader &reader, const char *name) const = 0;
    };

    class FixedAttributeNamePredicate : public AttributeNamePredicate {
    public:
        explicit FixedAttributeNamePredicate(const std::string &attributeName);
        bool accepts(const KXXMLReader &reader, const char *name) const override;

    private:
        const std::string myAttributeName;
    };

    // Accepts prefix:localName for the first prefix (in prefix order) that
    // the namespace map in force binds to the URI; no later prefix counts.
    class NamespaceAttributeNamePredicate : public AttributeNamePredicate {
    public:
        NamespaceAttributeNamePredicate(const std::string &namespaceURI,
                                        const std::string &localName);
        bool accepts(const KXXMLReader &reader, const char *name) const override;

    private:
        const std::string myNamespaceURI;
        const std::string myLocalName;
    };

    using NamespaceMap = std::map<std::string, std::string>;

    static const std::size_t MaxTokenSize;
    static const char TokenTooLongMessage[];
    static const std::size_t MaxDepth;
    static const char TooDeepMessage[];

    // encoding: the document encoding for the first document, overriding its
    // declaration; null lets the document decide.
    explicit KXXMLReader(const char *encoding = nullptr);
    virtual ~KXXMLReader();

    KXXMLReader(const KXXMLReader &) = delete;
    KXXMLReader &operator=(const KXXMLReader &) = delete;

    bool readDocumentFromFile(const std::string &filePath);
    // False only when the stream is empty or does not open; a malformed or
    // interrupted document still gives true. A single token (a tag with its
    // attributes, a comment, a section) longer than MaxTokenSize ends the
    // parse with the error message TokenTooLongMessage, and so does an
    // element nested deeper than MaxDepth, with TooDeepMessage.
    bool readDocument(const KXSharedPtr<KXInputStream> &stream);

    // No handler runs after this; reading stops after the current chunk.
    void interrupt();
    void setErrorMessage(const std::string &message);
    const std::string &errorMessage() const;

    // attributes: expat's null-terminated array of name, value, name, ...
    // Null when no pair matches.
    static const char *attributeValue(const char **attributes, const char *name);
    const char *attributeValueByPredicate(const char **attributes,
                                          const AttributeNamePredicate &predicate) const;

    // The prefix map in force; meant for the handlers. Between documents it
    // is an empty map.
    const NamespaceMap &namespaces() const;

protected:
    // tag: the element name as written; attributes as above.
    virtual void startElementHandler(const char *tag, const char **attributes);
    virtual void endElementHandler(const char *tag);
    // UTF-8 bytes, not null-terminated; one run of text may come in pieces.
    virtual void characterDataHandler(const char *text, int length);
    // True keeps the namespace stack up to date (prefixed declarations only).
    virtual bool usesNamespaces() const;
    virtual void onNamespacesChanged();
    // Paths of the program's own entity definition files, read before every
    // document.
    virtual const std::vector<std::string> &externalEntityFiles() const;

private:
    void initializeParser(const char *encodingOverride);
    bool parseChunk(const char *buffer, std::size_t length);
    void shutdownParser();
    // The stream of a file of the program (the document or an entity file).
    static KXSharedPtr<KXInputStream> fileInputStream(const std::string &path);

    // Called by the expat callbacks.
    void startElement(const char *tag, const char **attributes);
    void endElement(const char *tag);
    void characterData(const char *text, int length);

    // A prefix an element declared, with what it named before, undone at
    // the element's end: one map in force, whatever the depth.
    struct NamespaceChange {
        std::size_t depth;
        std::string prefix;
        bool wasBound;
        std::string previous;
    };

    bool myInterrupted = false;
    KXXMLReaderInternal *myInternalReader;
    std::vector<char> myParserBuffer;
    // The elements open.
    std::size_t myDepth = 0;
    NamespaceMap myNamespaces;
    std::vector<NamespaceChange> myNamespaceChanges;
    std::string myErrorMessage;

    friend class KXXMLReaderInternal;
};

#endif // KXXMLREADER_H
