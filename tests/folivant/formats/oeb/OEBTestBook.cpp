/*
 * Builds the XML text of small OPF packages and XHTML pages, pasting the caller's pieces in
 * unescaped.
 */
#include "OEBTestBook.h"

// Metadata, manifest and guide are given without their enclosing elements, but the spine comes
// whole because its toc attribute varies. An empty guide leaves the element out.
std::string oebTestPackage(const std::string &metadata, const std::string &manifest,
                           const std::string &spine, const std::string &guide) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\">"
           "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:opf=\"http://www.idpf.org/2007/opf\" "
           "xmlns:calibre=\"http://calibre.kovidgoyal.net/2009/metadata\">" +
           metadata + "</metadata><manifest>" + manifest + "</manifest>" + spine +
           (guide.empty() ? "" : "<guide>" + guide + "</guide>") + "</package>";
}

std::string oebTestDocument(const std::string &body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>x</title></head><body>" +
           body + "</body></html>";
}
