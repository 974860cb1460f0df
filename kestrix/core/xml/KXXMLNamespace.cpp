/*
 * Defines the URIs as namespace-scope strings built at start-up, so another file's static
 * initialiser must not count on them being ready.
 */
#include "KXXMLNamespace.h"

const std::string KXXMLNamespace::DublinCore = "http://purl.org/dc/elements";
const std::string KXXMLNamespace::DublinCoreLegacy = "http://purl.org/dc/elements/1.0/";
const std::string KXXMLNamespace::XLink = "http://www.w3.org/1999/xlink";
const std::string KXXMLNamespace::OpenPackagingFormat = "http://www.idpf.org/2007/opf";
const std::string KXXMLNamespace::SeriesMetadata = "http://calibre.kovidgoyal.net/2009/metadata";
