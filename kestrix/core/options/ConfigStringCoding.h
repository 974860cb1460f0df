#ifndef CONFIGSTRINGCODING_H
#define CONFIGSTRINGCODING_H

#include <string>

// The escaping of names and values in the options store's files.
//
// encodeConfigString returns text that stands safely in a double-quoted XML
// attribute: well-formed UTF-8 without XML's reserved characters, control
// characters or characters XML forbids is kept as it is; anything else gets
// the XML entities for < & > " ', a doubled backslash, and every byte below
// 0x20 or from 0x7F up as a backslash and three decimal digits.
// decodeConfigString undoes the backslash forms once the XML parser has
// resolved the entities; a malformed backslash form cuts the text there.
std::string encodeConfigString(const std::string &text);
std::string decodeConfigString(const std::string &text);

// XML's five entities only, for texts the store writes without the
// backslash forms (categories).
std::string escapeXmlAttribute(const std::string &text);

#endif // CONFIGSTRINGCODING_H
