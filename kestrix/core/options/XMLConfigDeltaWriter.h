#ifndef XMLCONFIGDELTAWRITER_H
#define XMLCONFIGDELTAWRITER_H

#include "KXXMLWriter.h"

class ConfigChangeList;

// Writes the changes file: every pending set (with its category) and every
// pending removal, by group.
class XMLConfigDeltaWriter : public KXXMLWriter {
public:
    XMLConfigDeltaWriter(KXOutputStream &stream, const ConfigChangeList &changes);
    ~XMLConfigDeltaWriter() override;

    void write();

private:
    const ConfigChangeList &myChanges;
};

#endif // XMLCONFIGDELTAWRITER_H
