#ifndef FORMATPLUGIN_H
#define FORMATPLUGIN_H

#include <cstddef>
#include <string>

#include "KXSharedPtr.h"

class BookModel;
class BookRecord;
class FormatInfoPage;
class KXFile;
class KXImage;
class KXInputStream;
class KXOptionsDialog;

// One book format as the engine sees it. Plug-ins hold no data: the
// registry makes each once and every call works on its arguments only.
class FormatPlugin {
public:
    FormatPlugin() = default;
    FormatPlugin(const FormatPlugin &) = delete;
    FormatPlugin &operator=(const FormatPlugin &) = delete;
    virtual ~FormatPlugin();

    virtual bool hasEmbeddedMetaInfo() const = 0;
    virtual bool acceptsFile(const KXFile &file) const = 0;
    // Lives as long as the process.
    virtual const std::string &iconName() const = 0;
    // The caller owns the page; null when the format has no page.
    virtual FormatInfoPage *createInfoPage(KXOptionsDialog &dialog, const std::string &path);
    // Empty when the file can be opened, else a message for the user; the
    // string lives as long as the process.
    virtual const std::string &tryOpen(const std::string &path) const;
    virtual bool readDescription(BookRecord &book) const = 0;
    virtual bool readModel(BookModel &model) const = 0;
    virtual KXSharedPtr<KXImage> coverImage(const BookRecord &book) const;

    // The bytes of a book's text the detector looks at, from its start.
    static constexpr std::size_t DetectionSampleSize = 65536;

    // Settles the book's missing encoding and language from the registry's
    // defaults, the detector and the byte-order mark; reads the stream's
    // first DetectionSampleSize bytes.
    static void detectEncodingAndLanguage(BookRecord &book, KXInputStream &stream);
};

#endif // FORMATPLUGIN_H
