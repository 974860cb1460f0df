/*
 * Accepts .orb files and passes each metadata or text request to a reader made for that one call.
 */
#include "OpenReaderPlugin.h"

#include "KXFile.h"
#include "ORBookReader.h"
#include "ORDescriptionReader.h"

bool OpenReaderPlugin::hasEmbeddedMetaInfo() const {
    return true;
}

bool OpenReaderPlugin::acceptsFile(const KXFile &file) const {
    return file.extension() == "orb";
}

const std::string &OpenReaderPlugin::iconName() const {
    // Not freed, so the returned reference outlives static destruction at exit.
    static const std::string *const icon = new std::string("openreader");
    return *icon;
}

bool OpenReaderPlugin::readDescription(BookRecord &book) const {
    return ORDescriptionReader(book).readDescription();
}

bool OpenReaderPlugin::readModel(BookModel &model) const {
    return ORBookReader(model).readBook();
}
