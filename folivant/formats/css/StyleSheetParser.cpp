/*
 * Splits CSS text into words and delimiters and gathers them into rules. parse cuts the text,
 * filterComments takes comments out of each word, handleWord files what is left according to
 * myReadState, and handleDelimiter moves that state on and passes a finished rule to storeRule.
 * All of the state lives in members, so a sheet may come in pieces cut at any byte.
 */
#include "StyleSheetParser.h"

#include <vector>

#include "KXInputStream.h"

StyleSheetParser::StyleSheetParser() = default;

StyleSheetParser::~StyleSheetParser() = default;

void StyleSheetParser::storeRule(const std::string &, const std::string &,
                                 const StyleSheetTable::PropertyMap &) {}

bool StyleSheetParser::isDelimiter(char character) {
    return character == ':' || character == ';' || character == '{' || character == '}';
}

static bool styleSheetParserIsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' ||
           character == '\f' || character == '\r';
}

void StyleSheetParser::parse(const char *text, std::size_t length, bool final) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char character = text[i];
        const bool space = styleSheetParserIsSpace(character);
        if (!space && !isDelimiter(character)) {
            continue;
        }
        myWord.append(text + runStart, i - runStart);
        filterComments(myWord);
        myWord.clear();
        runStart = i + 1;
        if (!space && !myInsideComment) {
            handleDelimiter(character);
        }
    }
    // The unfinished word waits for the next piece: "col" and then "or:" give "color".
    myWord.append(text + runStart, length - runStart);
    if (final) {
        filterComments(myWord);
        myWord.clear();
    }
}

void StyleSheetParser::parseStream(KXInputStream &stream) {
    if (!stream.open()) {
        return;
    }
    std::vector<char> buffer(1024);
    // A sheet whose rules no longer find room is not read to its end: what
    // is left would only be parsed to be dropped.
    while (acceptsRules()) {
        const std::size_t read = stream.read(buffer.data(), buffer.size());
        if (read == 0) {
            break;
        }
        // A rule is stored at its closing brace, itself a delimiter, so a word still waiting when
        // the stream ends belongs to no stored rule.
        parse(buffer.data(), read, false);
    }
    stream.close();
}

void StyleSheetParser::filterComments(std::string &word) {
    while (!word.empty()) {
        const std::size_t marker = word.find(myInsideComment ? "*/" : "/*");
        if (!myInsideComment) {
            if (marker == std::string::npos) {
                handleWord(word);
            } else if (marker > 0) {
                handleWord(word.substr(0, marker));
            }
        }
        if (marker == std::string::npos) {
            return;
        }
        myInsideComment = !myInsideComment;
        word.erase(0, marker + 2);
    }
}

void StyleSheetParser::handleWord(const std::string &word) {
    switch (myReadState) {
    case SELECTOR: {
        const std::size_t dot = word.find('.');
        if (dot == std::string::npos) {
            if (mySelectorTag.empty()) {
                mySelectorTag = word;
            } else {
                mySelectorTag += ' ';
                mySelectorTag += word;
            }
        } else if (mySelectorTag.empty()) {
            // Splits at the first dot: "p.note" gives tag "p" and class "note", and ".note" an
            // empty tag.
            mySelectorTag = word.substr(0, dot);
            mySelectorClass = word.substr(dot + 1);
        } else {
            mySelectorTag += ' ';
            mySelectorTag.append(word, 0, dot);
            mySelectorClass += ' ';
            mySelectorClass.append(word, dot + 1, std::string::npos);
        }
        myProperties.clear();
        break;
    }
    case PROPERTY_NAME:
        myPropertyName = word;
        // A property named again in the same rule starts over, so its last declaration wins. The
        // words of a value are then kept apart: "1em 2em" makes two items.
        myProperties[myPropertyName].clear();
        break;
    case PROPERTY_VALUE:
        myProperties[myPropertyName].push_back(word);
        break;
    case DISCARD:
        break;
    }
}

// A delimiter out of place, such as the colon in "a:hover", turns the state to DISCARD. Only a
// closing brace leads out of it here, so the whole rule is dropped.
void StyleSheetParser::handleDelimiter(char character) {
    switch (character) {
    case '{':
        myReadState = myReadState == SELECTOR ? PROPERTY_NAME : DISCARD;
        break;
    case ':':
        myReadState = myReadState == PROPERTY_NAME ? PROPERTY_VALUE : DISCARD;
        break;
    case ';':
        if (myReadState == SELECTOR) {
            myReadState = DISCARD;
        } else if (myReadState == PROPERTY_VALUE) {
            myReadState = PROPERTY_NAME;
        }
        break;
    case '}':
        // Storing from PROPERTY_VALUE too means the last declaration needs no semicolon.
        if (myReadState != DISCARD) {
            storeRule(mySelectorTag, mySelectorClass, myProperties);
        }
        clearRule();
        break;
    default:
        break;
    }
}

void StyleSheetParser::clearRule() {
    myReadState = SELECTOR;
    mySelectorTag.clear();
    mySelectorClass.clear();
    myProperties.clear();
}

// Unlike clearRule, this also drops a half-read word and an open comment, which would otherwise
// run on into the next sheet parsed.
void StyleSheetParser::resetState() {
    clearRule();
    myWord.clear();
    myPropertyName.clear();
    myInsideComment = false;
}
