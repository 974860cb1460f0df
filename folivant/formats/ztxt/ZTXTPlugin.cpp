/*
 * Recognises a book by its database type and opens its text as a stream, which the info page also
 * examines to tell HTML from plain text.
 */
#include "ZTXTPlugin.h"

#include "KXFile.h"
#include "PlainTextInfoPage.h"
#include "TextContentSniffer.h"
#include "ZTXTStream.h"

ZTXTPlugin::~ZTXTPlugin() = default;

bool ZTXTPlugin::hasEmbeddedMetaInfo() const {
    return false;
}

bool ZTXTPlugin::acceptsFile(const KXFile &file) const {
    return fileType(file) == "zTXTGPlm";
}

const std::string &ZTXTPlugin::iconName() const {
    // Allocated once and never freed, so the returned reference holds until the program ends.
    static const std::string *const icon = new std::string("weasel");
    return *icon;
}

FormatInfoPage *ZTXTPlugin::createInfoPage(KXOptionsDialog &dialog, const std::string &path) {
    // An HTML text has its own sections: the page offers no contents rule.
    KXSharedPtr<KXInputStream> stream = createStream(KXFile(path));
    const bool html = TextContentSniffer().looksLikeHtml(*stream);
    return new PlainTextInfoPage(dialog, path, "Text", !html, stream);
}

KXSharedPtr<KXInputStream> ZTXTPlugin::createStream(const KXFile &file) const {
    return KXSharedPtr<KXInputStream>(new ZTXTStream(file));
}
