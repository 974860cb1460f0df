/*
 * Loads the genre file on the first call for the table and answers lookups from memory afterwards.
 * The language is read at that moment, so later calls do not reload the titles in another one.
 */
#include "FB2GenreTable.h"

#include "FB2TagInfoReader.h"
#include "KXLibrary.h"

FB2GenreTable &FB2GenreTable::instance() {
    static FB2GenreTable *table = nullptr;
    if (table == nullptr) {
        table = new FB2GenreTable();
        table->load(KXLibrary::FrameworkDirectory + KXLibrary::FileNameDelimiter + "formats" +
                        KXLibrary::FileNameDelimiter + "fb2" + KXLibrary::FileNameDelimiter +
                        "fb2genres.xml",
                    KXLibrary::language());
    }
    return *table;
}

void FB2GenreTable::load(const std::string &path, const std::string &language) {
    FB2TagInfoReader reader(myTags, language == "ru" ? "ru" : "en");
    reader.readDocumentFromFile(path);
}

const std::vector<std::string> &FB2GenreTable::tagsForGenre(const std::string &code) const {
    // Made once and never freed, so the returned reference stays valid. The lookup uses find
    // because operator[] would add an entry for an unknown code.
    static const std::vector<std::string> *const emptyTags = new std::vector<std::string>();
    const auto it = myTags.find(code);
    return it != myTags.end() ? it->second : *emptyTags;
}
