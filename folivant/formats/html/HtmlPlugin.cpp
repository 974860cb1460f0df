#include "HtmlPlugin.h"

#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "HtmlBookReader.h"
#include "HtmlDescriptionReader.h"
#include "HtmlReaderStream.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXStringUtil.h"
#include "PathHelpers.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextInfoPage.h"
#include "PlainTextLayoutDetector.h"
#include "ReadingPassState.h"

HtmlPlugin::~HtmlPlugin() = default;

bool HtmlPlugin::hasEmbeddedMetaInfo() const {
    return false;
}

bool HtmlPlugin::acceptsFile(const KXFile &file) const {
    const std::string &extension = file.extension();
    return stringEndsWith(extension, "html") || extension == "htm";
}

const std::string &HtmlPlugin::iconName() const {
    static const std::string *const icon = new std::string("html");
    return *icon;
}

FormatInfoPage *HtmlPlugin::createInfoPage(KXOptionsDialog &dialog, const std::string &path) {
    return new PlainTextInfoPage(dialog, path, "<PRE>", false);
}

bool HtmlPlugin::readDescription(BookRecord &book) const {
    const KXFile file(KXBookModelHooks::filePathOf(&book));
    KXSharedPtr<KXInputStream> stream = file.openInputStream();
    if (stream.isNull() || !stream->open()) {
        return false;
    }
    stream->close();
    if (DocStateLoadingFlag != 0) {
        return true;
    }
    HtmlReaderStream stripped(stream, DetectionLimit);
    detectEncodingAndLanguage(book, stripped);
    const std::string encoding = FormatBookHooks::encodingOf(&book);
    if (encoding.empty()) {
        return false;
    }
    HtmlDescriptionReader reader(book, encoding);
    reader.readDocument(*stream);
    return true;
}

bool HtmlPlugin::readModel(BookModel &model) const {
    const std::string path = FormatModelSource::pathOf(model);
    KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull()) {
        return false;
    }
    PlainTextFormatOptions options(path);
    if (!options.initialized.value() && BookPartlyRead == 0) {
        PlainTextLayoutDetector().detect(*stream, options);
    }
    HtmlBookReader reader(archiveDirectoryPrefix(path), model, options,
                          FormatModelSource::encodingOf(model));
    reader.setFileName(archiveEntryName(path));
    reader.setIncremental(true);
    reader.readDocument(*stream);
    return true;
}
