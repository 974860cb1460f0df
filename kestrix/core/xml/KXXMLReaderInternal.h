#ifndef KXXMLREADERINTERNAL_H
#define KXXMLREADERINTERNAL_H

#include <cstddef>
#include <set>
#include <string>
#include <unordered_set>

#include <expat.h>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

class KXXMLEntityTable;
class KXXMLReader;

// The expat side of a KXXMLReader: one parser for the reader's life, reset
// for every document after the first.
class KXXMLReaderInternal {
public:
    KXXMLReaderInternal(KXXMLReader &reader, const char *encoding);
    ~KXXMLReaderInternal();

    KXXMLReaderInternal(const KXXMLReaderInternal &) = delete;
    KXXMLReaderInternal &operator=(const KXXMLReaderInternal &) = delete;

    // Prepares the parser for a new document: entity files, handlers and the
    // encoding override (null for none).
    void initialize(const char *encodingOverride);
    // Never marked final: errors found only at the end go unreported.
    bool parseBuffer(const char *buffer, std::size_t length);
    // Makes expat drop the rest of the chunk in hand.
    void stop();
    // The bytes given to expat that it keeps for a token not yet ended.
    std::size_t pendingBytes() const;

private:
    void readEntityFiles();
    void readEntityStream(const KXSharedPtr<KXInputStream> &stream);
    // Declares the table's entities that the chunk names and the document
    // has not had yet.
    void declareNamedEntities(const char *buffer, std::size_t length);
    void declareAllEntities();
    // Fetches the table the document waits for; false when there is none.
    bool fetchEntityTable();
    void declareEntities(const std::string &declarations);

    static void XMLCALL expatStartElementHandler(void *userData, const XML_Char *name,
                                                 const XML_Char **attributes);
    static void XMLCALL expatEndElementHandler(void *userData, const XML_Char *name);
    static void XMLCALL expatCharacterDataHandler(void *userData, const XML_Char *text, int length);
    static int XMLCALL expatUnknownEncodingHandler(void *handlerData, const XML_Char *name,
                                                   XML_Encoding *info);
    static void XMLCALL expatStartDoctypeDeclHandler(void *userData, const XML_Char *name,
                                                     const XML_Char *systemId,
                                                     const XML_Char *publicId,
                                                     int hasInternalSubset);
    static int XMLCALL expatExternalEntityRefHandler(XML_Parser parser, const XML_Char *context,
                                                     const XML_Char *base, const XML_Char *systemId,
                                                     const XML_Char *publicId);

    KXXMLReader &myReader;
    XML_Parser myParser;
    bool myInitialized = false;
    // The bytes of this document given to the parser so far.
    unsigned long long myParsedBytes = 0;
    std::set<KXSharedPtr<KXInputStream>> myEntityStreams;
    const bool myEncodingForced;
    // The entity files read once, while this document is given the
    // definitions it names; null once it has had them all, or when the
    // files are read whole before it.
    const KXXMLEntityTable *myEntityTable = nullptr;
    // Whether the table is to be fetched when the document first names an
    // entity: a document that names none never makes the files be read.
    bool myEntityTablePending = false;
    std::unordered_set<std::string> myDeclaredEntities;
    // A name cut by the end of the last chunk, and whether one is open.
    std::string myNameInProgress;
    bool myInName = false;
    bool myFirstChunk = true;
};

#endif // KXXMLREADERINTERNAL_H
