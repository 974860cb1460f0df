#ifndef MOBIPOCKETPLUGIN_H
#define MOBIPOCKETPLUGIN_H

#include "PalmDocLikePlugin.h"

// Mobipocket books ("BOOKMOBI"): HTML text with FILEPOS links and
// pictures in records, title and authors in the MOBI header and its EXTH
// block.
class MobipocketPlugin : public PalmDocLikePlugin {
public:
    ~MobipocketPlugin() override;

    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    bool readDescription(BookRecord &book) const override;
    KXSharedPtr<KXImage> coverImage(const BookRecord &book) const override;
    void readDocumentInternal(const std::string &fileName, BookModel &model,
                              const PlainTextFormatOptions &format, const std::string &encoding,
                              KXSharedPtr<KXInputStream> stream) const override;
};

#endif // MOBIPOCKETPLUGIN_H
