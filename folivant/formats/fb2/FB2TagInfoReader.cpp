/*
 * Builds tag paths from nested genre elements by holding the current titles and codes until a
 * subgenre closes. The category title has to be read before that point, because the path is put
 * together there, and it then serves the group's later subgenres as well.
 */
#include "FB2TagInfoReader.h"

#include <cstring>

#include "KXStringUtil.h"

FB2TagInfoReader::FB2TagInfoReader(std::map<std::string, std::vector<std::string>> &tags,
                                   const std::string &language)
    : myTags(tags), myLanguage(language) {}

FB2TagInfoReader::~FB2TagInfoReader() = default;

void FB2TagInfoReader::startElementHandler(const char *tag, const char **attributes) {
    if (std::strcmp(tag, "subgenre") == 0 || std::strcmp(tag, "genre-alt") == 0) {
        const char *value = attributeValue(attributes, "value");
        if (value != nullptr) {
            myGenreCodes.push_back(value);
        }
        return;
    }
    const bool category = std::strcmp(tag, "root-descr") == 0;
    if (!category && std::strcmp(tag, "genre-descr") != 0) {
        return;
    }
    const char *language = attributeValue(attributes, "lang");
    const char *title = attributeValue(attributes, category ? "genre-title" : "title");
    // Titles in other languages are passed over, so they cannot overwrite the wanted one.
    if (language != nullptr && myLanguage == language && title != nullptr) {
        std::string &target = category ? myCategoryTitle : myGenreTitle;
        target = title;
        stripWhiteSpace(target);
    }
}

void FB2TagInfoReader::endElementHandler(const char *tag) {
    if (std::strcmp(tag, "genre") == 0) {
        myCategoryTitle.clear();
        myGenreTitle.clear();
        myGenreCodes.clear();
    } else if (std::strcmp(tag, "subgenre") == 0) {
        if (!myCategoryTitle.empty() && !myGenreTitle.empty()) {
            // With the category "Prose", the title "Novel" and two codes, both codes get
            // "Prose/Novel". A code listed in several subgenres collects a path from each.
            const std::string path = myCategoryTitle + "/" + myGenreTitle;
            for (const std::string &code : myGenreCodes) {
                myTags[code].push_back(path);
            }
        }
        // The category title stays for the next subgenre, but the codes must go, or they would be
        // filed under its title too.
        myGenreTitle.clear();
        myGenreCodes.clear();
    }
}
