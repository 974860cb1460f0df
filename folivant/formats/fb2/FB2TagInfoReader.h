#ifndef FB2TAGINFOREADER_H
#define FB2TAGINFOREADER_H

#include <map>
#include <string>
#include <vector>

#include "KXXMLReader.h"

// Reads the genre file: groups (genre, titled by root-descr) of genres
// (subgenre with its code, titled by genre-descr, more codes in
// genre-alt), into tag paths by code in one language.
class FB2TagInfoReader : public KXXMLReader {
public:
    FB2TagInfoReader(std::map<std::string, std::vector<std::string>> &tags,
                     const std::string &language);
    ~FB2TagInfoReader() override;

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;

private:
    std::map<std::string, std::vector<std::string>> &myTags;
    std::string myCategoryTitle;
    std::string myGenreTitle;
    std::vector<std::string> myGenreCodes;
    std::string myLanguage;
};

#endif // FB2TAGINFOREADER_H
