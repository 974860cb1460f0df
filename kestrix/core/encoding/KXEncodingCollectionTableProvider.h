#ifndef KXENCODINGCOLLECTIONTABLEPROVIDER_H
#define KXENCODINGCOLLECTIONTABLEPROVIDER_H

#include "KXXMLEncodingTableProvider.h"

// Gives the XML reader the byte table of every one-byte encoding that the
// encoding collection serves (expat itself knows only a few encodings).
// Encodings with characters of several bytes get no table, so the reader
// reports them as unknown instead of misreading them byte by byte.
class KXEncodingCollectionTableProvider : public KXXMLEncodingTableProvider {
public:
    bool fillTable(const std::string &encodingName, int *table) const override;
};

#endif // KXENCODINGCOLLECTIONTABLEPROVIDER_H
