#include "LinkClassification.h"

#include "BookReader.h"
#include "KXStringUtil.h"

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

} // namespace

int classifyLink(const std::string &target) {
    static const CataloguePrefixes *const catalogue = new CataloguePrefixes();
    if (stringStartsWith(target, "http://") || stringStartsWith(target, "https://") ||
        stringStartsWith(target, "ftp://")) {
        if (stringStartsWith(target, catalogue->withHostLabel) ||
            stringStartsWith(target, catalogue->withoutHostLabel)) {
            return BookReader::BOOK_LINK_KIND;
        }
        for (const char *bookEnding : {".epub", ".mobi", ".chm", ".fb2"}) {
            if (stringEndsWith(target, bookEnding)) {
                return BookReader::BOOK_LINK_KIND;
            }
        }
        return BookReader::EXTERNAL_LINK_KIND;
    }
    if (stringStartsWith(target, "mailto:")) {
        return BookReader::EXTERNAL_LINK_KIND;
    }
    return BookReader::INTERNAL_LINK_KIND;
}
