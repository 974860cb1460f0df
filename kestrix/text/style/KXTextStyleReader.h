#ifndef KXTEXTSTYLEREADER_H
#define KXTEXTSTYLEREADER_H

#include "KXXMLReader.h"

class KXTextStyleRegistry;

// Reads the "style" elements of styles.xml, wherever they stand, into
// decorations of the registry; every other element is passed over.
class KXTextStyleReader : public KXXMLReader {
public:
    explicit KXTextStyleReader(KXTextStyleRegistry &registry);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;

private:
    KXTextStyleRegistry &myRegistry;
};

#endif // KXTEXTSTYLEREADER_H
