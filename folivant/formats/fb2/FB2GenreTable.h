#ifndef FB2GENRETABLE_H
#define FB2GENRETABLE_H

#include <map>
#include <string>
#include <vector>

// FictionBook 2 genre codes and the tag paths ("category/genre", in the
// user's language) the library files them under, read once from
// formats/fb2/fb2genres.xml of the framework directory.
class FB2GenreTable {
public:
    using TagMap = std::map<std::string, std::vector<std::string>>;

    static FB2GenreTable &instance();

    // The shared empty list for an unknown code.
    const std::vector<std::string> &tagsForGenre(const std::string &code) const;

    // Fills the table from a genre file, titles in language ("ru", else
    // English).
    void load(const std::string &path, const std::string &language);

private:
    FB2GenreTable() = default;

    TagMap myTags;
};

#endif // FB2GENRETABLE_H
