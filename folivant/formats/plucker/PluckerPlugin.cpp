/*
 * Claims files of type "DataPlkr", settles their encoding from a PluckerTextStream and hands the
 * reading of the model to a PluckerBookReader.
 */
#include "PluckerPlugin.h"

#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "PluckerBookReader.h"
#include "PluckerTextStream.h"
#include "ReadingPassState.h"

PluckerPlugin::~PluckerPlugin() = default;

bool PluckerPlugin::hasEmbeddedMetaInfo() const {
    return false;
}

bool PluckerPlugin::acceptsFile(const KXFile &file) const {
    return fileType(file) == "DataPlkr";
}

const std::string &PluckerPlugin::iconName() const {
    static const std::string *const icon = new std::string("plucker");
    return *icon;
}

bool PluckerPlugin::readDescription(BookRecord &book) const {
    // In this mode the file is not opened and the record's encoding stays as it is.
    if (ShelfInfoMode != 0) {
        return true;
    }
    PluckerTextStream stream(KXFile(KXBookModelHooks::filePathOf(&book)));
    detectEncodingAndLanguage(book, stream);
    // Detection returns nothing itself, so success is read back from the record it stored into.
    return !FormatBookHooks::encodingOf(&book).empty();
}

bool PluckerPlugin::readModel(BookModel &model) const {
    PluckerBookReader reader(model);
    return reader.readDocument();
}
