/*
 * Fills a book's description and its model from the decoded text that createStream supplies. Both
 * paths make a stream of their own, and both ask the content sniffer whether the text is HTML
 * before choosing a reader. The description needs an encoding to succeed, while the model is read
 * with the encoding already stored for it.
 */
#include "SimplePdbPlugin.h"

#include "BookModel.h"
#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "HtmlBookReader.h"
#include "HtmlMetainfoReader.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "PdbStream.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextLayoutDetector.h"
#include "ReadingPassState.h"
#include "TextContentSniffer.h"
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
    // This comes before the encoding is asked for, since it is what may fill it in for a book that
    // has none yet.
    detectEncodingAndLanguage(book, *stream);
    const std::string encoding = FormatBookHooks::encodingOf(&book);
    if (encoding.empty()) {
        return false;
    }
    // An HTML text's head names what the book's own header did not (a
    // Mobipocket header names its title and authors); its subjects are
    // taken with them.
    unsigned request = 0;
    if (FormatBookHooks::titleOf(book).empty()) {
        request |= HtmlMetainfoReader::TITLE;
    }
    if (!FormatBookHooks::hasAuthors(book)) {
        request |= HtmlMetainfoReader::AUTHORS;
    }
    // With title and authors both known, the text is not searched for HTML, so its subjects are
    // not taken either.
    if (request == 0) {
        return true;
    }
    if (TextContentSniffer().looksLikeHtml(*stream)) {
        HtmlMetainfoReader reader(book, encoding, request | HtmlMetainfoReader::TAGS);
        reader.readDocument(*stream);
    }
    return true;
}

bool SimplePdbPlugin::readModel(BookModel &model) const {
    const std::string path = FormatModelSource::pathOf(model);
    KXSharedPtr<KXInputStream> stream = createStream(KXFile(path));
    if (stream.isNull()) {
        return true;
    }
    PlainTextFormatOptions options(path);
    // Layout options already stored for this path are kept; the text is measured only when there
    // are none.
    if (!options.initialized.value()) {
        PlainTextLayoutDetector().detect(*stream, options);
    }
    readDocumentInternal(path, model, options, FormatModelSource::encodingOf(model), stream);
    // The cut is noticed during reading, so it is asked for afterwards; the cast gives null for a
    // stream of another class, which has no such mark.
    if (const auto *pdb = dynamic_cast<const PdbStream *>(stream.get());
        pdb != nullptr && pdb->isTextCut()) {
        model.markTextCut();
    }
    return true;
}

void SimplePdbPlugin::readDocumentInternal(const std::string &, BookModel &model,
                                           const PlainTextFormatOptions &format,
                                           const std::string &encoding,
                                           KXSharedPtr<KXInputStream> stream) const {
    if (stream.isNull()) {
        return;
    }
    if (TextContentSniffer().looksLikeHtml(*stream)) {
        HtmlBookReader reader(std::string(), model, format, encoding);
        reader.setIncremental(true);
        reader.readDocument(*stream);
        return;
    }
    TxtBookReader reader(model, format, encoding);
    reader.readDocument(*stream);
}
