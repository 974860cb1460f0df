#ifndef KXXMLENCODINGTABLEPROVIDER_H
#define KXXMLENCODINGTABLEPROVIDER_H

#include <string>

#include "KXSharedPtr.h"

// Teaches the XML reader the one-byte encodings that expat lacks (among
// them "windows-1252", which the reader uses for every document declared
// "iso-8859-1" in double quotes). The encoding collection installs one;
// without one such documents end at their declaration.
class KXXMLEncodingTableProvider {
public:
    static const int TableSize = 256;

    virtual ~KXXMLEncodingTableProvider() = default;

    // encodingName as the document (or the reader's override) gives it, in
    // its own letter case. Fills table[0..255] with the Unicode value of
    // every byte, -1 for a byte that is no character. False when the
    // encoding is unknown or not a one-byte encoding. Bytes 0x00-0x7F must
    // map to themselves (or -1), else expat refuses the table.
    virtual bool fillTable(const std::string &encodingName, int *table) const = 0;

    // The provider in force, null when none is installed; installing null
    // removes it.
    static void setInstance(const KXSharedPtr<KXXMLEncodingTableProvider> &provider);
    static KXSharedPtr<KXXMLEncodingTableProvider> instance();
};

#endif // KXXMLENCODINGTABLEPROVIDER_H
