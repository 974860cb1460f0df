#include "KXXMLEntityTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "KXFile.h"

namespace {

const std::size_t EntityFileBufferSize = 2048;

// Written so that expat gives back the very text it gave us: no reference
// is left for it to expand again, no line end for it to normalise.
std::string entityDeclaration(const std::string &name, const char *value, int length) {
    std::string declaration = "<!ENTITY " + name + " \"";
    for (int i = 0; i < length; ++i) {
        switch (value[i]) {
        case '&':
            declaration += "&#38;";
            break;
        case '%':
            declaration += "&#37;";
            break;
        case '"':
            declaration += "&#34;";
            break;
        case '\r':
            declaration += "&#13;";
            break;
        default:
            declaration += value[i];
            break;
        }
    }
    declaration += "\">\n";
    return declaration;
}

bool holdsAt(const char *at, const char *end, const char *literal, std::size_t length) {
    return static_cast<std::size_t>(end - at) >= length && std::memcmp(at, literal, length) == 0;
}

// Only "<!--" comments and "<!ENTITY" definitions, no parameter
// references, no external identifiers: what expat reads as plain
// definitions. A word of an identifier anywhere makes it unsure.
// Every program start looks at the files: the markup is found with memchr
// and compared in place rather than searched for once a word.
bool looksPlain(const std::string &text) {
    if (text.find('%') != std::string::npos || text.find("SYSTEM") != std::string::npos ||
        text.find("PUBLIC") != std::string::npos || text.find("NDATA") != std::string::npos) {
        return false;
    }
    const char *at = text.data();
    const char *const end = at + text.size();
    static const char CommentEnd[] = "-->";
    while ((at = static_cast<const char *>(
                std::memchr(at, '<', static_cast<std::size_t>(end - at)))) != nullptr) {
        if (!holdsAt(at, end, "<!", 2)) {
            ++at;
        } else if (holdsAt(at, end, "<!--", 4)) {
            const char *const found = std::search(at + 4, end, CommentEnd, CommentEnd + 3);
            if (found == end) {
                return false;
            }
            // Looked at again from its '>', as a "<!" cannot start before.
            at = found + 2;
        } else if (holdsAt(at, end, "<!ENTITY ", 9)) {
            at += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool fileLooksPlain(const std::string &path) {
    const KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return false;
    }
    std::string text;
    std::vector<char> buffer(EntityFileBufferSize);
    std::size_t length;
    while ((length = stream->read(buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), length);
    }
    stream->close();
    return looksPlain(text);
}

} // namespace

// The expat callbacks of the one reading of the files; the user data is
// the reader, which knows the table and the parser of the file in hand.
struct KXXMLEntityTableReader {
    KXXMLEntityTable &table;
    XML_Parser parser;

    static KXXMLEntityTable &tableOf(void *userData) {
        return static_cast<KXXMLEntityTableReader *>(userData)->table;
    }

    static void XMLCALL entityDeclared(void *userData, const XML_Char *name, int isParameterEntity,
                                       const XML_Char *value, int valueLength, const XML_Char *,
                                       const XML_Char *systemId, const XML_Char *,
                                       const XML_Char *notationName) {
        KXXMLEntityTable &table = tableOf(userData);
        if (isParameterEntity != 0 || value == nullptr || systemId != nullptr ||
            notationName != nullptr) {
            table.myPlain = false;
            return;
        }
        // Expat reports the first definition of a name only, as it keeps it.
        const std::string entity(name);
        std::string declaration = entityDeclaration(entity, value, valueLength);
        table.myAllDeclarations += declaration;
        table.myLongestName = std::max(table.myLongestName, entity.size());
        table.myDeclarations.emplace(entity, std::move(declaration));
    }

    static void XMLCALL elementDeclared(void *userData, const XML_Char *, XML_Content *model) {
        auto *reader = static_cast<KXXMLEntityTableReader *>(userData);
        reader->table.myPlain = false;
        XML_FreeContentModel(reader->parser, model);
    }

    static void XMLCALL attributeDeclared(void *userData, const XML_Char *, const XML_Char *,
                                          const XML_Char *, const XML_Char *, int) {
        tableOf(userData).myPlain = false;
    }

    static void XMLCALL notationDeclared(void *userData, const XML_Char *, const XML_Char *,
                                         const XML_Char *, const XML_Char *) {
        tableOf(userData).myPlain = false;
    }

    static void XMLCALL entitySkipped(void *userData, const XML_Char *, int) {
        tableOf(userData).myPlain = false;
    }
};

void KXXMLEntityTable::parseDeclarations(XML_Parser parser,
                                         const KXSharedPtr<KXInputStream> &stream) {
    if (stream.isNull() || !stream->open()) {
        return;
    }
    std::vector<char> buffer(EntityFileBufferSize);
    std::size_t length;
    do {
        length = stream->read(buffer.data(), EntityFileBufferSize);
    } while (XML_Parse(parser, buffer.data(), static_cast<int>(length), XML_FALSE) ==
                 XML_STATUS_OK &&
             length == EntityFileBufferSize);
    stream->close();
}

const KXXMLEntityTable *KXXMLEntityTable::forFiles(const std::vector<std::string> &paths) {
    static std::mutex *const guard = new std::mutex();
    static auto *const tables = new std::map<std::vector<std::string>, const KXXMLEntityTable *>();
    const std::lock_guard<std::mutex> lock(*guard);
    const auto found = tables->find(paths);
    if (found != tables->end()) {
        return found->second;
    }
    std::unique_ptr<KXXMLEntityTable> table(new KXXMLEntityTable());
    const KXXMLEntityTable *kept = table->read(paths) ? table.release() : nullptr;
    (*tables)[paths] = kept;
    return kept;
}

bool KXXMLEntityTable::holdsOnlyPlainDefinitions(const std::vector<std::string> &paths) {
    static std::mutex *const guard = new std::mutex();
    static auto *const known = new std::map<std::vector<std::string>, bool>();
    const std::lock_guard<std::mutex> lock(*guard);
    const auto found = known->find(paths);
    if (found != known->end()) {
        return found->second;
    }
    const bool plain = std::all_of(paths.begin(), paths.end(), fileLooksPlain);
    (*known)[paths] = plain;
    return plain;
}

const std::string *KXXMLEntityTable::declaration(const std::string &name) const {
    const auto found = myDeclarations.find(name);
    return found == myDeclarations.end() ? nullptr : &found->second;
}

bool KXXMLEntityTable::read(const std::vector<std::string> &paths) {
    // The files are read as a document's parser reads them: as its external
    // definitions, one after the other, so that the first definition of a
    // name wins across the files too.
    XML_Parser document = XML_ParserCreate(nullptr);
    if (document == nullptr) {
        return false;
    }
    XML_SetParamEntityParsing(document, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_UseForeignDTD(document, XML_TRUE);
    XML_Parse(document, "", 0, XML_FALSE);
    for (const std::string &path : paths) {
        XML_Parser parser = XML_ExternalEntityParserCreate(document, nullptr, nullptr);
        if (parser == nullptr) {
            myPlain = false;
            break;
        }
        KXXMLEntityTableReader reader{*this, parser};
        XML_SetUserData(parser, &reader);
        XML_SetEntityDeclHandler(parser, KXXMLEntityTableReader::entityDeclared);
        XML_SetElementDeclHandler(parser, KXXMLEntityTableReader::elementDeclared);
        XML_SetAttlistDeclHandler(parser, KXXMLEntityTableReader::attributeDeclared);
        XML_SetNotationDeclHandler(parser, KXXMLEntityTableReader::notationDeclared);
        XML_SetSkippedEntityHandler(parser, KXXMLEntityTableReader::entitySkipped);
        parseDeclarations(parser, KXFile(path).openInputStream());
        XML_ParserFree(parser);
    }
    XML_ParserFree(document);
    return myPlain;
}
