#ifndef XMLCONFIGREADER_H
#define XMLCONFIGREADER_H

#include <string>

#include "KXXMLReader.h"

class ConfigGroup;
class XMLConfig;

// Reads one options file into a store: "group" elements name the group
// that the following "option" elements belong to; an option with "value"
// sets it (under its "category" attribute, or the reader's category), one
// without removes it. When the store has a change list, every option read
// is recorded in it.
class XMLConfigReader : public KXXMLReader {
public:
    XMLConfigReader(XMLConfig &config, const std::string &category);
    ~XMLConfigReader() override;

protected:
    void startElementHandler(const char *tag, const char **attributes) override;

private:
    void readOption(const char **attributes);

    const std::string &myCategory;
    XMLConfig &myConfig;
    std::string myCurrentGroupName;
    ConfigGroup *myCurrentGroup = nullptr;
};

#endif // XMLCONFIGREADER_H
