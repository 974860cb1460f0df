#include "TxtPlugin.h"

#include "BookModel.h"
#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextInfoPage.h"
#include "PlainTextLayoutDetector.h"
#include "ReadingPassState.h"
#include "TxtBookReader.h"

bool TxtPlugin::hasEmbeddedMetaInfo() const {
    return false;
}

bool TxtPlugin::acceptsFile(const KXFile &file) const {
    return file.extension() == "txt";
}

const std::string &TxtPlugin::iconName() const {
    static const std::string *const icon = new std::string("unknown");
    return *icon;
}

FormatInfoPage *TxtPlugin::createInfoPage(KXOptionsDialog &dialog, const std::string &path) {
    return new PlainTextInfoPage(dialog, path, "Text", true);
}

bool TxtPlugin::readDescription(BookRecord &book) const {
    const KXFile file(KXBookModelHooks::filePathOf(&book));
    if (ShelfInfoMode != 0) {
        return true;
    }
    KXSharedPtr<KXInputStream> stream = file.openInputStream();
    if (stream.isNull()) {
        return false;
    }
    detectEncodingAndLanguage(book, *stream);
    return !FormatBookHooks::encodingOf(&book).empty();
}

bool TxtPlugin::readModel(BookModel &model) const {
    const std::string path = FormatModelSource::pathOf(model);
    KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull()) {
        return false;
    }
    PlainTextBookFlag = 1;
    PlainTextFormatOptions options(path);
    if (!options.initialized.value() && BookPartlyRead == 0) {
        PlainTextLayoutDetector().detect(*stream, options);
    }
    TxtBookReader reader(model, options, FormatModelSource::encodingOf(model));
    reader.readDocument(*stream);
    return true;
}
