#ifndef XMLFAMILYFUZZ_H
#define XMLFAMILYFUZZ_H

// What the XML family's fuzz targets share: the input written to a file of
// the given name in a folder of its own (the readers read files), and a
// book record the description readers can fill through the hooks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FormatBookHooks.h"
#include "FuzzEngine.h"
#include "FuzzTempFolder.h"
#include "KXBookModelHooks.h"

class BookRecord {
public:
    std::string path;
    std::string title;
    std::string language;
    std::string encoding;
    std::vector<std::string> authors;
    std::vector<std::string> tags;
    std::string series;
    int seriesIndex = 0;
};

inline void startXmlFamilyFuzz() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    startFuzzEngine();
    KXBookModelHooks::installed().bookFilePath = [](const BookRecord &book) { return book.path; };
    KXBookModelHooks::installed().bookLanguage = [](const BookRecord &book) {
        return book.language;
    };
    FormatBookHooks &hooks = FormatBookHooks::installed();
    hooks.setBookLanguage = [](BookRecord &book, const std::string &v) { book.language = v; };
    hooks.bookEncoding = [](const BookRecord &book) { return book.encoding; };
    hooks.setBookEncoding = [](BookRecord &book, const std::string &v) { book.encoding = v; };
    hooks.setBookTitle = [](BookRecord &book, const std::string &v) { book.title = v; };
    hooks.bookTitle = [](const BookRecord &book) { return book.title; };
    hooks.addBookAuthor = [](BookRecord &book, const std::string &name, const std::string &) {
        book.authors.push_back(name);
    };
    hooks.removeAllAuthors = [](BookRecord &book) { book.authors.clear(); };
    hooks.removeAllTags = [](BookRecord &book) { book.tags.clear(); };
    hooks.addBookTag = [](BookRecord &book, const std::string &tag) { book.tags.push_back(tag); };
    hooks.bookSeriesTitle = [](const BookRecord &book) { return book.series; };
    hooks.bookSeriesIndex = [](const BookRecord &book) { return book.seriesIndex; };
    hooks.setBookSeries = [](BookRecord &book, const std::string &title, int index) {
        book.series = title;
        book.seriesIndex = index;
    };
}

// A folder of this process's own, removed at its end.
inline const std::string &xmlFamilyFuzzFolder() {
    return fuzzTempFolder();
}

// Writes the bytes as the named file of the folder and gives its path.
inline std::string xmlFamilyFuzzFile(const std::string &name, const std::uint8_t *data,
                                     std::size_t size) {
    const std::string path = xmlFamilyFuzzFolder() + "/" + name;
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();
    }
    return path;
}

#endif // XMLFAMILYFUZZ_H
