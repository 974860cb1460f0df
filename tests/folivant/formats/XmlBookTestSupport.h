#ifndef XMLBOOKTESTSUPPORT_H
#define XMLBOOKTESTSUPPORT_H

#include <string>
#include <utility>
#include <vector>

class BookModel;
class KXTextModel;
class KXTextParagraph;

// A paragraph as its kind, ":", then its entries: text as it stands,
// controls as [kind+] / [kind-], hyperlinks as [kind>label], images as
// <id>, style entries as {mask}.
std::string xmlBookDescribe(const KXTextParagraph &paragraph);
std::vector<std::string> xmlBookDescribeAll(const KXTextModel &model);

// The contents tree, one line an entry in tree order: depth blanks (two
// each), the entry's text, " -> " and its main-text paragraph.
std::vector<std::string> xmlBookContents(const BookModel &model);

// What a book model holds, described as above: the main text, the
// contents, each footnote text as "id=" and its paragraphs each followed
// by "|", and the image ids.
struct XmlBookSummary {
    std::vector<std::string> main;
    std::vector<std::string> contents;
    std::vector<std::string> footnotes;
    std::vector<std::string> images;
};
XmlBookSummary xmlBookSummary(const BookModel &model);

// A zip archive of stored members, in the given order.
std::string xmlBookStoredZip(const std::vector<std::pair<std::string, std::string>> &members);

#endif // XMLBOOKTESTSUPPORT_H
