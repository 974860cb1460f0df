#ifndef KXXMLNAMESPACE_H
#define KXXMLNAMESPACE_H

#include <string>

// The namespace URIs the XML readers recognise vocabularies by. Readers
// compare a URI of the document's namespace map with these, by equality
// or as a prefix, as each reader says.
class KXXMLNamespace {
public:
    // Cut before the version segment, so that a prefix test accepts every
    // version of the Dublin Core elements.
    static const std::string DublinCore;
    // As the OEB 1.x publication structure declares it.
    static const std::string DublinCoreLegacy;
    static const std::string XLink;
    static const std::string OpenPackagingFormat;
    // Series metadata written into OPF packages by the common e-book manager.
    static const std::string SeriesMetadata;
};

#endif // KXXMLNAMESPACE_H
