#ifndef LINKCLASSIFICATION_H
#define LINKCLASSIFICATION_H

#include <string>

// The text kind under which a reader opens a hyperlink to the target:
// BookReader::BOOK_LINK_KIND for a book file or a catalogue's book page on
// the web, EXTERNAL_LINK_KIND for the rest of the web and mail addresses,
// INTERNAL_LINK_KIND for a place inside the book. The scheme is compared
// as written: "HTTP://" is no web address.
int classifyLink(const std::string &target);

#endif // LINKCLASSIFICATION_H
