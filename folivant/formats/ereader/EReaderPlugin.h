#ifndef EREADERPLUGIN_H
#define EREADERPLUGIN_H

#include <string>

#include "SimplePdbPlugin.h"

// eReader books (type and creator "PNRdPPrs"): PML text in compressed
// records, with footnote, image and metadata records after it.
class EReaderPlugin : public SimplePdbPlugin {
public:
    ~EReaderPlugin() override;

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    const std::string &tryOpen(const std::string &path) const override;
    // Title and author from the metadata record, then the encoding and
    // language of the text.
    bool readDescription(BookRecord &book) const override;

    KXSharedPtr<KXInputStream> createStream(const KXFile &file) const override;
    void readDocumentInternal(const std::string &fileName, BookModel &model,
                              const PlainTextFormatOptions &format, const std::string &encoding,
                              KXSharedPtr<KXInputStream> stream) const override;

private:
    static bool readMetadata(BookRecord &book);
};

#endif // EREADERPLUGIN_H
