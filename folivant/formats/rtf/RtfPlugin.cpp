/*
 * Connects RTF to the format framework: the description step samples text for encoding and
 * language, and the model step fills the book. Each sets the reader's shared pass flag, on which
 * parsing and resuming depend.
 */
#include "RtfPlugin.h"

#include "BookModel.h"
#include "FormatModelSource.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "ReadingPassState.h"
#include "RtfBookReader.h"
#include "RtfReader.h"
#include "RtfReaderStream.h"

bool RtfPlugin::hasEmbeddedMetaInfo() const {
    return false;
}

bool RtfPlugin::acceptsFile(const KXFile &file) const {
    return file.extension() == "rtf";
}

const std::string &RtfPlugin::iconName() const {
    // Allocated once and never freed, so the returned reference stays valid.
    static const std::string *const icon = new std::string("rtf");
    return *icon;
}

bool RtfPlugin::readDescription(BookRecord &book) const {
    // Any other shelf mode reports success without sampling the file.
    if (ShelfInfoMode != 0) {
        return true;
    }
    KXSharedPtr<KXInputStream> stream(
        new RtfReaderStream(KXBookModelHooks::filePathOf(&book), SampleSize));
    RtfReader::rtfDescriptionPass = 1;
    detectEncodingAndLanguage(book, *stream);
    return true;
}

bool RtfPlugin::readModel(BookModel &model) const {
    RtfReader::rtfDescriptionPass = 0;
    RtfBookReader reader(model, FormatModelSource::encodingOf(model));
    return reader.readDocument(FormatModelSource::pathOf(model));
}
