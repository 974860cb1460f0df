#ifndef KXRESOURCETREEREADER_H
#define KXRESOURCETREEREADER_H

#include <vector>

#include "KXSharedPtr.h"
#include "KXXMLReader.h"

class KXTreeResource;

// Reads one resource file into the tree below a root: each "node" element
// with a "name" becomes (or updates) the child of that name of the
// enclosing node; its "value" attribute, when present, replaces the value.
// Every other element is ignored.
class KXResourceTreeReader : public KXXMLReader {
public:
    explicit KXResourceTreeReader(const KXSharedPtr<KXTreeResource> &root);
    ~KXResourceTreeReader() override;

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;

private:
    // The bottom entry is the root, which is never popped.
    std::vector<KXSharedPtr<KXTreeResource>> myStack;
};

#endif // KXRESOURCETREEREADER_H
