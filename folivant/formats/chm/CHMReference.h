#ifndef CHMREFERENCE_H
#define CHMREFERENCE_H

#include <string>

// A link or name found in a CHM page, resolved against the folder (ending
// in "/") of the page: percent escapes decoded, "::" references cut to
// their member, each leading "../" taking one folder off the base while
// the base has one to give: "/html/" and "../../x.htm" give "/x.htm", an
// empty base and "../a.htm" give "a.htm".
std::string resolveCHMReference(const std::string &base, const std::string &reference);

#endif // CHMREFERENCE_H
