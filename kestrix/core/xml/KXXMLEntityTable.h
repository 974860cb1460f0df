#ifndef KXXMLENTITYTABLE_H
#define KXXMLENTITYTABLE_H

#include <string>
#include <unordered_map>
#include <vector>

#include <expat.h>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

// The named entities of a list of the program's entity files, read once for
// the program's life. A document is then given the declarations of the
// names it uses instead of every file again: a book of a hundred thousand
// small documents once spent most of its opening re-reading the same
// definitions.
class KXXMLEntityTable {
public:
    // Null when a file holds anything but plain entity definitions
    // (parameter or external entities, other declarations): such files are
    // read whole before every document, as they stand. The table lives
    // until the program ends.
    static const KXXMLEntityTable *forFiles(const std::vector<std::string> &paths);
    // True when a look at the files' bytes shows nothing but comments and
    // entity definitions of quoted text, so that forFiles will give a table
    // and a document with no names to look up need not wait for it. False
    // only means not sure. Kept, as the tables are, for the program's life.
    static bool holdsOnlyPlainDefinitions(const std::vector<std::string> &paths);

    // Gives the parser the declarations of the stream until it ends or the
    // parser stops at an error: what came before the error counts.
    static void parseDeclarations(XML_Parser parser, const KXSharedPtr<KXInputStream> &stream);

    // The declaration that defines name, the one of the earliest file when
    // several do; null when none does.
    const std::string *declaration(const std::string &name) const;
    // Every declaration, in the order the files gave them.
    const std::string &allDeclarations() const { return myAllDeclarations; }
    std::size_t longestName() const { return myLongestName; }

private:
    KXXMLEntityTable() = default;
    bool read(const std::vector<std::string> &paths);

    std::unordered_map<std::string, std::string> myDeclarations;
    std::string myAllDeclarations;
    std::size_t myLongestName = 0;
    bool myPlain = true;

    friend struct KXXMLEntityTableReader;
};

#endif // KXXMLENTITYTABLE_H
