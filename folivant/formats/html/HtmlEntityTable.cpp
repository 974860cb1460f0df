/*
 * Looks up character references by name in one table shared by the whole process. The first lookup
 * fills it by running an XML reader over the entity file, and loadFrom can fill it from another
 * file instead.
 */
#include "HtmlEntityTable.h"

#include <cstring>
#include <map>

#include "KXLibrary.h"
#include "KXXMLReader.h"

namespace {

// The map is allocated once and never deleted, so it stays usable while other static objects are
// being destroyed.
std::map<std::string, int> &htmlEntityTableMap() {
    static std::map<std::string, int> *const table = new std::map<std::string, int>();
    return *table;
}

// Decimal digits from the start; a leading 0 is no octal sign.
int htmlEntityTableDecimal(const char *text) {
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Checking after each digit keeps the value small enough that the next multiplication
        // cannot overflow. "0233" gives 233, while "1114112" passes the limit and gives 0.
        if (value > 0x10FFFF) {
            return 0;
        }
    }
    return static_cast<int>(value);
}

class HtmlEntityCollectionReader : public KXXMLReader {
public:
    explicit HtmlEntityCollectionReader(std::map<std::string, int> &table) : myTable(table) {}

protected:
    void startElementHandler(const char *tag, const char **attributes) override {
        if (std::strcmp(tag, "entity") != 0) {
            return;
        }
        // Attributes arrive as name, value, name, value, ended by a null; stopping at the first
        // null avoids reading past the end. The name must come before the number.
        for (int i = 0; i < 4; ++i) {
            if (attributes[i] == nullptr) {
                return;
            }
        }
        if (std::strcmp(attributes[0], "name") == 0 && std::strcmp(attributes[2], "number") == 0) {
            myTable[attributes[1]] = htmlEntityTableDecimal(attributes[3]);
        }
    }

private:
    std::map<std::string, int> &myTable;
};

void htmlEntityTableRead(const std::string &path) {
    HtmlEntityCollectionReader reader(htmlEntityTableMap());
    reader.readDocumentFromFile(path);
}

} // namespace

int HtmlEntityTable::entityNumber(const std::string &name) {
    std::map<std::string, int> &table = htmlEntityTableMap();
    // After a loadFrom that yields no entries the table is empty, so the next lookup reads the
    // standard file.
    if (table.empty()) {
        const std::string &d = KXLibrary::FileNameDelimiter;
        htmlEntityTableRead(KXLibrary::FrameworkDirectory + d + "formats" + d + "html" + d +
                            "html.ent");
    }
    const auto it = table.find(name);
    return it != table.end() ? it->second : 0;
}

void HtmlEntityTable::loadFrom(const std::string &path) {
    htmlEntityTableMap().clear();
    htmlEntityTableRead(path);
}
