#ifndef STYLESHEETPARSER_H
#define STYLESHEETPARSER_H

#include <cstddef>
#include <string>

#include "KXSharedPtr.h"
#include "StyleSheetTable.h"

class KXInputStream;

// A small, tolerant CSS reader: words at white space and the delimiters
// ':' ';' '{' '}', comments dropped, and a four-state machine that collects
// each rule's selector (tag part and class part) and its properties. A
// malformed rule is skipped up to its closing brace; nothing is reported.
// Bytes are not decoded, so UTF-8 passes through.
class StyleSheetParser {
public:
    enum ReadState {
        SELECTOR = 0,
        PROPERTY_NAME = 1,
        PROPERTY_VALUE = 2,
        DISCARD = 3,
    };

    StyleSheetParser();
    virtual ~StyleSheetParser();

    StyleSheetParser(const StyleSheetParser &) = delete;
    StyleSheetParser &operator=(const StyleSheetParser &) = delete;

    // Successive pieces form one stream; final handles a pending word as
    // if white space followed it.
    void parse(const char *text, std::size_t length, bool final);
    // Every chunk goes in with final false: a word the stream ends on
    // without white space stays pending.
    void parseStream(KXInputStream &stream);

protected:
    virtual void storeRule(const std::string &tag, const std::string &styleClass,
                           const StyleSheetTable::PropertyMap &properties);
    // Whether a rule read now could still be kept.
    virtual bool acceptsRules() const { return true; }

    void setReadState(ReadState state) { myReadState = state; }
    const StyleSheetTable::PropertyMap &properties() const { return myProperties; }
    void resetState();

private:
    static bool isDelimiter(char character);
    void handleDelimiter(char character);
    void filterComments(std::string &word);
    void handleWord(const std::string &word);
    void clearRule();

    std::string myWord;
    std::string myPropertyName;
    ReadState myReadState = SELECTOR;
    bool myInsideComment = false;
    std::string mySelectorTag;
    std::string mySelectorClass;
    StyleSheetTable::PropertyMap myProperties;
};

#endif // STYLESHEETPARSER_H
