#include "LinkClassification.h"

#include "BookReader.h"

// The book pages of the online catalogue; a build may point them at
// another one.
#ifndef QUILLO_CATALOGUE_HOST
#define QUILLO_CATALOGUE_HOST "catalogue.quillo.example"
#endif
#ifndef QUILLO_CATALOGUE_BOOK_PATH
#define QUILLO_CATALOGUE_BOOK_PATH "/book/"
#endif

namespace {

struct CataloguePrefixes {
    std::string withHostLabel = "http://www." QUILLO_CATALOGUE_HOST QUILLO_CATALOGUE_BOOK_PATH;
    std::string withoutHostLabel = "http://" QUILLO_CATALOGUE_HOST QUILLO_CATALOGUE_BOOK_PATH;
};

bool startsWith(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string &text, const char *suffix) {
    const std::string ending(suffix);
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

int classifyLink(const std::string &target) {
    static const CataloguePrefixes *const catalogue = new CataloguePrefixes();
    if (startsWith(target, "http://") || startsWith(target, "https://") ||
        startsWith(target, "ftp://")) {
        if (startsWith(target, catalogue->withHostLabel) ||
            startsWith(target, catalogue->withoutHostLabel)) {
            return BookReader::BOOK_LINK_KIND;
        }
        for (const char *bookEnding : {".epub", ".mobi", ".chm", ".fb2"}) {
            if (endsWith(target, bookEnding)) {
                return BookReader::BOOK_LINK_KIND;
            }
        }
        return BookReader::EXTERNAL_LINK_KIND;
    }
    if (startsWith(target, "mailto:")) {
        return BookReader::EXTERNAL_LINK_KIND;
    }
    return BookReader::INTERNAL_LINK_KIND;
}
