#include "TcrPlugin.h"

#include "BookModel.h"
#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "HtmlBookReader.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "PPLBookReader.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextInfoPage.h"
#include "PlainTextLayoutDetector.h"
#include "ReadingPassState.h"
#include "TcrStream.h"
#include "TextContentSniffer.h"
#include "TxtBookReader.h"

TcrPlugin::~TcrPlugin() = default;

bool TcrPlugin::hasEmbeddedMetaInfo() const {
    return false;
}

bool TcrPlugin::acceptsFile(const KXFile &file) const {
    return file.extension() == "tcr";
}

const std::string &TcrPlugin::iconName() const {
    static const std::string *const icon = new std::string("tcr");
    return *icon;
}

FormatInfoPage *TcrPlugin::createInfoPage(KXOptionsDialog &dialog, const std::string &path) {
    KXSharedPtr<KXInputStream> stream(new TcrStream(KXFile(path)));
    const TextContentSniffer sniffer;
    if (sniffer.looksLikePpl(*stream)) {
        return nullptr;
    }
    const bool html = sniffer.looksLikeHtml(*stream);
    return new PlainTextInfoPage(dialog, path, "Text", !html, stream);
}

bool TcrPlugin::readDescription(BookRecord &book) const {
    if (ShelfInfoMode != 0) {
        return true;
    }
    TcrStream stream{KXFile(KXBookModelHooks::filePathOf(&book))};
    detectEncodingAndLanguage(book, stream);
    return !FormatBookHooks::encodingOf(&book).empty();
}

bool TcrPlugin::readModel(BookModel &model) const {
    const std::string path = FormatModelSource::pathOf(model);
    const std::string encoding = FormatModelSource::encodingOf(model);
    TcrStream stream{KXFile(path)};
    PlainTextFormatOptions options(path);
    if (!options.initialized.value() && BookPartlyRead == 0) {
        PlainTextLayoutDetector().detect(stream, options);
    }
    const TextContentSniffer sniffer;
    if (sniffer.looksLikePpl(stream)) {
        PPLBookReader reader(model, encoding);
        reader.readDocument(stream);
    } else if (sniffer.looksLikeHtml(stream)) {
        HtmlBookReader reader(std::string(), model, options, encoding);
        reader.setIncremental(true);
        reader.readDocument(stream);
    } else {
        TxtBookReader reader(model, options, encoding);
        reader.readDocument(stream);
    }
    if (stream.isTextCut()) {
        model.markTextCut();
    }
    return true;
}
