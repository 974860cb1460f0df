/*
 * Recognises a book by its type and creator, then chooses how to show and read it by whether
 * records follow its text. Both paths probe the stream in the same way: open it, ask, and close it
 * again before anyone else uses it. Books with such records go to the HTML reader and get no
 * settings page; the others take the plain-text route.
 */
#include "PalmDocPlugin.h"

#include "KXFile.h"
#include "MobipocketHtmlBookReader.h"
#include "PalmDocStream.h"
#include "PlainTextInfoPage.h"
#include "TextContentSniffer.h"

PalmDocPlugin::~PalmDocPlugin() = default;

bool PalmDocPlugin::acceptsFile(const KXFile &file) const {
    return fileType(file) == "TEXtREAd";
}

const std::string &PalmDocPlugin::iconName() const {
    // Never deleted, so the returned reference stays valid even while other statics are destroyed
    // at exit.
    static const std::string *const icon = new std::string("palm");
    return *icon;
}

FormatInfoPage *PalmDocPlugin::createInfoPage(KXOptionsDialog &dialog, const std::string &path) {
    KXSharedPtr<KXInputStream> stream = createStream(KXFile(path));
    auto *palmDoc = dynamic_cast<PalmDocStream *>(stream.get());
    // A book that does not open has no settings worth showing.
    if (palmDoc == nullptr || !palmDoc->open()) {
        return nullptr;
    }
    // The answer depends on the record limits that open sets, so it is taken between open and
    // close.
    const bool withImages = palmDoc->hasRecordsAfterText();
    palmDoc->close();
    if (withImages) {
        return nullptr;
    }
    // HTML makes its own sections: no contents entries for it.
    const bool html = TextContentSniffer().looksLikeHtml(*stream);
    return new PlainTextInfoPage(dialog, path, "Text", !html, stream);
}

void PalmDocPlugin::readDocumentInternal(const std::string &fileName, BookModel &model,
                                         const PlainTextFormatOptions &format,
                                         const std::string &encoding,
                                         KXSharedPtr<KXInputStream> stream) const {
    // If the stream is of another type or does not open, withImages stays false and the base class
    // deals with the stream.
    auto *palmDoc = dynamic_cast<PalmDocStream *>(stream.get());
    bool withImages = false;
    if (palmDoc != nullptr && palmDoc->open()) {
        withImages = palmDoc->hasRecordsAfterText();
        palmDoc->close();
    }
    // A book whose image records follow the text is HTML that places them.
    if (withImages) {
        MobipocketHtmlBookReader reader(fileName, model, format, encoding);
        reader.readBook(*palmDoc);
        return;
    }
    SimplePdbPlugin::readDocumentInternal(fileName, model, format, encoding, stream);
}
