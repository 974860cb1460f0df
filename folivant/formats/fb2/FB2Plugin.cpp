/*
 * Connects the format's three tasks to their readers. Each call makes a temporary reader, runs it
 * over the file and returns its result, so nothing is carried from one call to the next.
 */
#include "FB2Plugin.h"

#include "FB2BookReader.h"
#include "FB2CoverReader.h"
#include "FB2MetaInfoReader.h"
#include "KXFile.h"
#include "KXImage.h"

bool FB2Plugin::hasEmbeddedMetaInfo() const {
    return true;
}

bool FB2Plugin::acceptsFile(const KXFile &file) const {
    return file.extension() == "fb2";
}

const std::string &FB2Plugin::iconName() const {
    // Kept for the life of the process, since callers receive a reference.
    static const std::string *const icon = new std::string("fb2");
    return *icon;
}

bool FB2Plugin::readDescription(BookRecord &book) const {
    return FB2MetaInfoReader(book).readMetaInfo();
}

bool FB2Plugin::readModel(BookModel &model) const {
    return FB2BookReader(model).readBook();
}

KXSharedPtr<KXImage> FB2Plugin::coverImage(const BookRecord &book) const {
    return FB2CoverReader(book).readCoverImage();
}
