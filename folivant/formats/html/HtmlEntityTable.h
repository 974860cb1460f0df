#ifndef HTMLENTITYTABLE_H
#define HTMLENTITYTABLE_H

#include <string>

// The named character references of HTML, read on first need from
// formats/html/html.ent under the framework directory.
class HtmlEntityTable {
public:
    // The code point of the name (case-sensitive), 0 when unknown. A
    // missing file is looked for again at the next lookup.
    static int entityNumber(const std::string &name);
    // Reads the table from another file (tests); the table is emptied first.
    static void loadFrom(const std::string &path);
};

#endif // HTMLENTITYTABLE_H
