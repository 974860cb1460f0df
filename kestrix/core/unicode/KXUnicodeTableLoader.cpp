#include "KXUnicodeTableLoader.h"

#include <string>

#include "KXFSManager.h"
#include "KXLibrary.h"
#include "KXUnicodeCompactTable.h"
#include "KXUnicodeTable.h"
#include "KXUnicodeTableReader.h"

namespace {

// True while the file is being read: the XML reader lower-cases the
// document's declaration through the case mapping, which must then map
// every character to itself instead of starting a second load.
bool ourLoading = false;

// The framework folder of the last load tried. A missing table is not
// looked for again at every case mapping, but a framework folder set later
// (the engine start-up sets it) is tried once more.
bool ourLoadTried = false;
std::string &triedFolder() {
    static std::string folder;
    return folder;
}

} // namespace

void loadUnicodeTable() {
    if (ourLoading || !KXUnicodeTable::isEmpty()) {
        return;
    }
    // Without the file-system manager no file can be named yet.
    if (!KXFSManager::hasInstance()) {
        return;
    }
    const std::string folder = KXLibrary::FrameworkDirectory;
    if (ourLoadTried && triedFolder() == folder) {
        return;
    }
    ourLoadTried = true;
    triedFolder() = folder;

    const std::string path = folder + KXLibrary::FileNameDelimiter + "unicode.xml.gz";
    if (KXUnicodeCompactTable::describesFile(path)) {
        KXUnicodeTable::insertCompact();
        return;
    }
    ourLoading = true;
    KXUnicodeTableReader reader;
    reader.readDocumentFromFile(path);
    ourLoading = false;
}

void forgetUnicodeTable() {
    KXUnicodeTable::clear();
    ourLoadTried = false;
    triedFolder().clear();
}
