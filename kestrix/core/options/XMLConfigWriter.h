#ifndef XMLCONFIGWRITER_H
#define XMLCONFIGWRITER_H

#include <string>

#include "KXXMLWriter.h"

class XMLConfig;

// Writes one category file: every effective value of the store filed under
// the category, by group.
class XMLConfigWriter : public KXXMLWriter {
public:
    XMLConfigWriter(KXOutputStream &stream, const XMLConfig &config, const std::string &category);
    ~XMLConfigWriter() override;

    void write();

private:
    const XMLConfig &myConfig;
    const std::string &myCategory;
};

#endif // XMLCONFIGWRITER_H
