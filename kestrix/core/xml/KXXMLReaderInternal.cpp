#include "KXXMLReaderInternal.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "KXXMLEncodingTableProvider.h"
#include "KXXMLEntityTable.h"
#include "KXXMLReader.h"

namespace {

// A table entry expat may be given without a conversion function: a
// character, or -1 for a byte that is none. Anything else (expat's
// multi-byte markers, out-of-range values) would make expat call the
// conversion function we do not set.
int sanitizedTableEntry(int value) {
    return value >= 0 && value <= 0x10FFFF ? value : -1;
}

bool isEntityNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || c >= 0x80;
}

// Text of two or four bytes a character does not spell its references in
// single bytes: such a document is given every definition at once.
// Kept by a name before the entity table is fetched.
const std::size_t PendingNameLength = 64;

// Names expat knows itself: what the files say of them changes nothing.
bool isPredefinedEntity(const std::string &name) {
    return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

bool startsWide(const char *buffer, std::size_t length) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(buffer);
    if (length >= 2 &&
        ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))) {
        return true;
    }
    return std::memchr(buffer, 0, length < 4 ? length : 4) != nullptr;
}

} // namespace

KXXMLReaderInternal::KXXMLReaderInternal(KXXMLReader &reader, const char *encoding)
    : myReader(reader), myParser(XML_ParserCreate(encoding)),
      myEncodingForced(encoding != nullptr) {}

KXXMLReaderInternal::~KXXMLReaderInternal() {
    if (myParser != nullptr) {
        XML_ParserFree(myParser);
    }
}

void KXXMLReaderInternal::initialize(const char *encodingOverride) {
    if (myParser == nullptr) {
        return;
    }
    if (myInitialized) {
        XML_ParserReset(myParser, encodingOverride);
    }
    myInitialized = true;
    myParsedBytes = 0;

    // Entity files belong to the program: a document's DOCTYPE or external
    // entities never lead to a file. Parameter entities stay unparsed and
    // the reference handler loads nothing, for the entity files too.
    XML_SetParamEntityParsing(myParser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(myParser, expatExternalEntityRefHandler);
    // Counts the document as having an external DTD, so that a reference to
    // an entity nobody defined is skipped instead of ending the parse.
    XML_UseForeignDTD(myParser, XML_TRUE);
    // Expat takes no encoding once parsing has begun, so it is set first.
    if (encodingOverride != nullptr) {
        XML_SetEncoding(myParser, encodingOverride);
    }
    // An empty buffer starts the parse, which fixes the salt of expat's hash
    // tables. The entity parsers copy the salt when they are made; made
    // before it is fixed they would file their definitions where the
    // document's lookups never find them.
    XML_Parse(myParser, "", 0, XML_FALSE);

    myDeclaredEntities.clear();
    myNameInProgress.clear();
    myInName = false;
    myFirstChunk = true;
    const std::vector<std::string> &files = myReader.externalEntityFiles();
    myEntityTable = nullptr;
    myEntityTablePending =
        !files.empty() && !myEncodingForced && KXXMLEntityTable::holdsOnlyPlainDefinitions(files);
    if (!myEntityTablePending) {
        myEntityTable =
            files.empty() || myEncodingForced ? nullptr : KXXMLEntityTable::forFiles(files);
        if (myEntityTable == nullptr) {
            readEntityFiles();
        }
    }

    XML_SetUserData(myParser, &myReader);
    XML_SetStartElementHandler(myParser, expatStartElementHandler);
    XML_SetEndElementHandler(myParser, expatEndElementHandler);
    XML_SetCharacterDataHandler(myParser, expatCharacterDataHandler);
    XML_SetUnknownEncodingHandler(myParser, expatUnknownEncodingHandler, nullptr);
    XML_SetStartDoctypeDeclHandler(myParser, expatStartDoctypeDeclHandler);
}

void KXXMLReaderInternal::readEntityFiles() {
    for (const std::string &path : myReader.externalEntityFiles()) {
        KXSharedPtr<KXInputStream> stream = KXXMLReader::fileInputStream(path);
        if (!stream.isNull()) {
            myEntityStreams.insert(stream);
        }
        readEntityStream(stream);
    }
}

void KXXMLReaderInternal::readEntityStream(const KXSharedPtr<KXInputStream> &stream) {
    // Declarations read by this parser go into the document parser's DTD.
    XML_Parser entityParser = XML_ExternalEntityParserCreate(myParser, nullptr, nullptr);
    if (entityParser == nullptr) {
        return;
    }
    KXXMLEntityTable::parseDeclarations(entityParser, stream);
    XML_ParserFree(entityParser);
}

bool KXXMLReaderInternal::fetchEntityTable() {
    if (myEntityTablePending) {
        myEntityTablePending = false;
        myEntityTable = KXXMLEntityTable::forFiles(myReader.externalEntityFiles());
        if (myEntityTable == nullptr) {
            // Not met with the files the program has: they were looked at
            // and held plain definitions only.
            readEntityFiles();
        }
    }
    return myEntityTable != nullptr;
}

void KXXMLReaderInternal::declareNamedEntities(const char *buffer, std::size_t length) {
    if (myFirstChunk) {
        myFirstChunk = false;
        if (startsWide(buffer, length)) {
            declareAllEntities();
            return;
        }
    }
    std::string declarations;
    const auto finishName = [&]() {
        if (!myNameInProgress.empty() && !isPredefinedEntity(myNameInProgress) &&
            fetchEntityTable() && myDeclaredEntities.insert(myNameInProgress).second) {
            const std::string *declaration = myEntityTable->declaration(myNameInProgress);
            if (declaration != nullptr) {
                declarations += *declaration;
            }
        }
        myNameInProgress.clear();
        myInName = false;
    };
    const char *at = buffer;
    const char *const end = buffer + length;
    while (at < end) {
        if (!myInName) {
            at =
                static_cast<const char *>(std::memchr(at, '&', static_cast<std::size_t>(end - at)));
            if (at == nullptr) {
                break;
            }
            ++at;
            myInName = true;
        }
        const char *const nameStart = at;
        while (at < end && isEntityNameByte(static_cast<unsigned char>(*at))) {
            ++at;
        }
        // No name of the files is that long: the rest of it is not looked at.
        // Before the table is fetched a name is kept up to a length no name
        // of the files reaches, and one longer has the table fetched.
        if (myNameInProgress.size() <=
            (myEntityTable != nullptr ? myEntityTable->longestName() : PendingNameLength)) {
            myNameInProgress.append(nameStart, static_cast<std::size_t>(at - nameStart));
            if (myEntityTable == nullptr && myNameInProgress.size() > PendingNameLength &&
                !fetchEntityTable()) {
                // The files were read whole instead: nothing is left to look up.
                myNameInProgress.clear();
                myInName = false;
                break;
            }
        }
        if (at < end) {
            finishName();
        }
    }
    if (!declarations.empty()) {
        declareEntities(declarations);
    }
}

void KXXMLReaderInternal::declareAllEntities() {
    if (fetchEntityTable()) {
        declareEntities(myEntityTable->allDeclarations());
        myEntityTable = nullptr;
    }
}

void KXXMLReaderInternal::declareEntities(const std::string &declarations) {
    XML_Parser entityParser = XML_ExternalEntityParserCreate(myParser, nullptr, "UTF-8");
    if (entityParser == nullptr) {
        return;
    }
    XML_Parse(entityParser, declarations.data(), static_cast<int>(declarations.size()), XML_TRUE);
    XML_ParserFree(entityParser);
}

bool KXXMLReaderInternal::parseBuffer(const char *buffer, std::size_t length) {
    if (myParser == nullptr || length > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    if (myEntityTable != nullptr || myEntityTablePending) {
        declareNamedEntities(buffer, length);
    }
    myParsedBytes += length;
    return XML_Parse(myParser, buffer, static_cast<int>(length), XML_FALSE) == XML_STATUS_OK;
}

std::size_t KXXMLReaderInternal::pendingBytes() const {
    if (myParser == nullptr) {
        return 0;
    }
    // After a parse the current position is where the unfinished token
    // starts: expat keeps everything from there on for the next chunk.
    const XML_Index position = XML_GetCurrentByteIndex(myParser);
    if (position < 0 || static_cast<unsigned long long>(position) >= myParsedBytes) {
        return 0;
    }
    return static_cast<std::size_t>(myParsedBytes - static_cast<unsigned long long>(position));
}

void KXXMLReaderInternal::stop() {
    if (myParser == nullptr) {
        return;
    }
    XML_ParsingStatus status;
    XML_GetParsingStatus(myParser, &status);
    if (status.parsing == XML_PARSING) {
        XML_StopParser(myParser, XML_FALSE);
    }
}

void XMLCALL KXXMLReaderInternal::expatStartElementHandler(void *userData, const XML_Char *name,
                                                           const XML_Char **attributes) {
    static_cast<KXXMLReader *>(userData)->startElement(name, attributes);
}

void XMLCALL KXXMLReaderInternal::expatEndElementHandler(void *userData, const XML_Char *name) {
    static_cast<KXXMLReader *>(userData)->endElement(name);
}

void XMLCALL KXXMLReaderInternal::expatCharacterDataHandler(void *userData, const XML_Char *text,
                                                            int length) {
    static_cast<KXXMLReader *>(userData)->characterData(text, length);
}

int XMLCALL KXXMLReaderInternal::expatUnknownEncodingHandler(void *, const XML_Char *name,
                                                             XML_Encoding *info) {
    KXSharedPtr<KXXMLEncodingTableProvider> provider = KXXMLEncodingTableProvider::instance();
    if (provider.isNull() || name == nullptr || info == nullptr) {
        return XML_STATUS_ERROR;
    }
    int table[KXXMLEncodingTableProvider::TableSize];
    for (int &entry : table) {
        entry = -1;
    }
    if (!provider->fillTable(name, table)) {
        return XML_STATUS_ERROR;
    }
    for (int i = 0; i < KXXMLEncodingTableProvider::TableSize; ++i) {
        info->map[i] = sanitizedTableEntry(table[i]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

void XMLCALL KXXMLReaderInternal::expatStartDoctypeDeclHandler(void *userData, const XML_Char *,
                                                               const XML_Char *, const XML_Char *,
                                                               int hasInternalSubset) {
    // Definitions of the document's own meet the files' ones first, as when
    // the files were read before every document; and a parameter entity
    // there may make expat ignore any that come later.
    if (hasInternalSubset != 0) {
        static_cast<KXXMLReader *>(userData)->myInternalReader->declareAllEntities();
    }
}

int XMLCALL KXXMLReaderInternal::expatExternalEntityRefHandler(XML_Parser, const XML_Char *,
                                                               const XML_Char *, const XML_Char *,
                                                               const XML_Char *) {
    // Skipped, as if undefined: the document does not choose what is read.
    return XML_STATUS_OK;
}
