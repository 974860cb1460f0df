#include "SimplePdbPlugin.h"

#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextLayoutDetector.h"
#include "ReadingPassState.h"
#include "TxtBookReader.h"

SimplePdbPlugin::~SimplePdbPlugin() = default;

bool SimplePdbPlugin::readDescription(BookRecord &book) const {
    // A shelf listing takes what the library already knows: opening every
    // book would make the scan as slow as reading them.
    if (ShelfInfoMode != 0) {
        return true;
    }
    KXSharedPtr<KXInputStream> stream = createStream(KXFile(KXBookModelHooks::filePathOf(&book)));
    if (stream.isNull()) {
        return false;
    }
    detectEncodingAndLanguage(book, *stream);
    // Title and authors of an HTML text are in its head; the library
    // record takes them once heads of HTML books are read.
    return !FormatBookHooks::encodingOf(&book).empty();
}

bool SimplePdbPlugin::readModel(BookModel &model) const {
    const std::string path = FormatModelSource::pathOf(model);
    KXSharedPtr<KXInputStream> stream = createStream(KXFile(path));
    if (stream.isNull()) {
        return true;
    }
    PlainTextFormatOptions options(path);
    if (!options.initialized.value()) {
        PlainTextLayoutDetector().detect(*stream, options);
    }
    readDocumentInternal(path, model, options, FormatModelSource::encodingOf(model), stream);
    return true;
}

void SimplePdbPlugin::readDocumentInternal(const std::string &, BookModel &model,
                                           const PlainTextFormatOptions &format,
                                           const std::string &encoding,
                                           KXSharedPtr<KXInputStream> stream) const {
    if (stream.isNull()) {
        return;
    }
    // A text that begins with "<html>" is read as plain text too until an
    // HTML book reader exists: its markup shows, but nothing is lost.
    TxtBookReader reader(model, format, encoding);
    reader.readDocument(*stream);
}
