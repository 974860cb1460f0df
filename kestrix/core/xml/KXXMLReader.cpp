#include "KXXMLReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "KXFile.h"
#include "KXUnicodeUtil.h"
#include "KXXMLReaderInternal.h"

namespace {

const std::size_t BufferSize = 2048;
const std::size_t SniffSize = 256;

const char XMLNamespacePrefix[] = "xmlns:";
const std::size_t XMLNamespacePrefixLength = sizeof(XMLNamespacePrefix) - 1;

// Documents declared "iso-8859-1" in double quotes are read as windows-1252,
// its superset that books written on Windows really use.
const char *encodingOverride(const char *head, std::size_t length) {
    const std::string text(head, length);
    const std::size_t end = text.find('>');
    if (end == std::string::npos || end == 0) {
        return nullptr;
    }
    const std::string declaration = stringToLowerCase(text.substr(0, end));
    const std::size_t found = declaration.find("\"iso-8859-1\"");
    return found != std::string::npos && found > 0 ? "windows-1252" : nullptr;
}

const std::vector<std::string> &noEntityFiles() {
    static const std::vector<std::string> none;
    return none;
}

} // namespace

// Far above any tag, comment or picture of a real book, far below what the
// device's memory holds: expat keeps a token whole until it ends.
const std::size_t KXXMLReader::MaxTokenSize = 8 * 1024 * 1024;
const char KXXMLReader::TokenTooLongMessage[] = "The document holds a part too large to read";
// Far deeper than any real document; expat keeps a record of every element
// open, and readers a little more: past this a document is a damaged or
// hostile file, read up to there.
const std::size_t KXXMLReader::MaxDepth = 65536;
const char KXXMLReader::TooDeepMessage[] = "The document nests its parts too deeply to read";

KXXMLReader::FixedAttributeNamePredicate::FixedAttributeNamePredicate(
    const std::string &attributeName)
    : myAttributeName(attributeName) {}

bool KXXMLReader::FixedAttributeNamePredicate::accepts(const KXXMLReader &,
                                                       const char *name) const {
    return name != nullptr && myAttributeName == name;
}

KXXMLReader::NamespaceAttributeNamePredicate::NamespaceAttributeNamePredicate(
    const std::string &namespaceURI, const std::string &localName)
    : myNamespaceURI(namespaceURI), myLocalName(localName) {}

bool KXXMLReader::NamespaceAttributeNamePredicate::accepts(const KXXMLReader &reader,
                                                           const char *name) const {
    if (name == nullptr) {
        return false;
    }
    for (const auto &entry : reader.namespaces()) {
        if (entry.second == myNamespaceURI) {
            return entry.first + ':' + myLocalName == name;
        }
    }
    return false;
}

KXXMLReader::KXXMLReader(const char *encoding)
    : myInternalReader(new KXXMLReaderInternal(*this, encoding)), myParserBuffer(BufferSize) {}

KXXMLReader::~KXXMLReader() {
    delete myInternalReader;
}

bool KXXMLReader::readDocumentFromFile(const std::string &filePath) {
    return readDocument(fileInputStream(filePath));
}

bool KXXMLReader::readDocument(const KXSharedPtr<KXInputStream> &stream) {
    if (stream.isNull() || !stream->open()) {
        return false;
    }

    // The head stays in the buffer as the start of the first chunk: going
    // back to read it again would make an archive's member decompress from
    // its start once more.
    std::size_t kept = stream->read(myParserBuffer.data(), SniffSize);
    const char *override = encodingOverride(myParserBuffer.data(), kept);

    initializeParser(override);
    std::size_t chunkSize = BufferSize;
    std::size_t length;
    for (;;) {
        length = kept + stream->read(myParserBuffer.data() + kept, chunkSize - kept);
        kept = 0;
        // A stream may give less than a large request before its end (a
        // decoder gives what one of its blocks holds): a grown chunk is
        // filled until the stream gives nothing more.
        while (chunkSize > BufferSize && length > 0 && length < chunkSize) {
            const std::size_t more =
                stream->read(myParserBuffer.data() + length, chunkSize - length);
            if (more == 0) {
                break;
            }
            length += more;
        }
        if (!parseChunk(myParserBuffer.data(), length) || length != chunkSize || myInterrupted) {
            break;
        }
        // Expat scans an unfinished token again from its start with every
        // chunk: a chunk as long as what it keeps makes a long token cost
        // time in proportion to its length, not to its square.
        const std::size_t pending = myInternalReader->pendingBytes();
        if (pending > MaxTokenSize) {
            setErrorMessage(TokenTooLongMessage);
            break;
        }
        chunkSize = std::max(BufferSize, pending);
        if (myParserBuffer.size() < chunkSize) {
            myParserBuffer.resize(chunkSize);
        }
    }
    if (myParserBuffer.size() > BufferSize) {
        std::vector<char>(BufferSize).swap(myParserBuffer);
    }

    stream->close();
    shutdownParser();
    return true;
}

void KXXMLReader::initializeParser(const char *encodingOverride) {
    myInternalReader->initialize(encodingOverride);
    myInterrupted = false;
    myDepth = 0;
    myNamespaces.clear();
    myNamespaceChanges.clear();
}

bool KXXMLReader::parseChunk(const char *buffer, std::size_t length) {
    return myInternalReader->parseBuffer(buffer, length);
}

void KXXMLReader::shutdownParser() {
    myDepth = 0;
    myNamespaces.clear();
    std::vector<NamespaceChange>().swap(myNamespaceChanges);
}

void KXXMLReader::interrupt() {
    myInterrupted = true;
    // No handler may run any more, so expat need not finish the chunk.
    myInternalReader->stop();
}

void KXXMLReader::setErrorMessage(const std::string &message) {
    myErrorMessage = message;
    interrupt();
}

const std::string &KXXMLReader::errorMessage() const {
    return myErrorMessage;
}

const char *KXXMLReader::attributeValue(const char **attributes, const char *name) {
    if (attributes == nullptr || name == nullptr) {
        return nullptr;
    }
    // Readers ask for many names an element mostly lacks: the first byte
    // sends most of them on without a call.
    for (; attributes[0] != nullptr && attributes[1] != nullptr; attributes += 2) {
        if (attributes[0][0] == name[0] && std::strcmp(attributes[0], name) == 0) {
            return attributes[1];
        }
    }
    return nullptr;
}

const char *KXXMLReader::attributeValueByPredicate(const char **attributes,
                                                   const AttributeNamePredicate &predicate) const {
    if (attributes == nullptr) {
        return nullptr;
    }
    for (; attributes[0] != nullptr && attributes[1] != nullptr; attributes += 2) {
        if (predicate.accepts(*this, attributes[0])) {
            return attributes[1];
        }
    }
    return nullptr;
}

const KXXMLReader::NamespaceMap &KXXMLReader::namespaces() const {
    return myNamespaces;
}

void KXXMLReader::startElementHandler(const char *, const char **) {}

void KXXMLReader::endElementHandler(const char *) {}

void KXXMLReader::characterDataHandler(const char *, int) {}

bool KXXMLReader::usesNamespaces() const {
    return false;
}

void KXXMLReader::onNamespacesChanged() {}

const std::vector<std::string> &KXXMLReader::externalEntityFiles() const {
    return noEntityFiles();
}

void KXXMLReader::startElement(const char *tag, const char **attributes) {
    if (myInterrupted) {
        return;
    }
    if (myDepth >= MaxDepth) {
        setErrorMessage(TooDeepMessage);
        return;
    }
    ++myDepth;
    if (usesNamespaces()) {
        bool declaresPrefix = false;
        for (const char **pair = attributes; pair[0] != nullptr && pair[1] != nullptr; pair += 2) {
            if (std::strncmp(pair[0], XMLNamespacePrefix, XMLNamespacePrefixLength) != 0) {
                continue;
            }
            declaresPrefix = true;
            const std::string prefix = pair[0] + XMLNamespacePrefixLength;
            const auto bound = myNamespaces.find(prefix);
            if (bound == myNamespaces.end()) {
                myNamespaceChanges.push_back({myDepth, prefix, false, std::string()});
                myNamespaces.emplace(prefix, pair[1]);
            } else {
                myNamespaceChanges.push_back({myDepth, prefix, true, bound->second});
                bound->second = pair[1];
            }
        }
        if (declaresPrefix) {
            onNamespacesChanged();
        }
    }
    startElementHandler(tag, attributes);
}

void KXXMLReader::endElement(const char *tag) {
    if (myInterrupted) {
        return;
    }
    endElementHandler(tag);
    // A handler may have interrupted: the map is still kept in step, since
    // expat sends no more events once interrupted.
    bool undone = false;
    while (!myNamespaceChanges.empty() && myNamespaceChanges.back().depth == myDepth) {
        NamespaceChange &change = myNamespaceChanges.back();
        if (change.wasBound) {
            myNamespaces[change.prefix] = std::move(change.previous);
        } else {
            myNamespaces.erase(change.prefix);
        }
        myNamespaceChanges.pop_back();
        undone = true;
    }
    if (undone && !myInterrupted) {
        onNamespacesChanged();
    }
    if (myDepth > 0) {
        --myDepth;
    }
}

void KXXMLReader::characterData(const char *text, int length) {
    if (!myInterrupted) {
        characterDataHandler(text, length);
    }
}

KXSharedPtr<KXInputStream> KXXMLReader::fileInputStream(const std::string &path) {
    return KXFile(path).openInputStream();
}
