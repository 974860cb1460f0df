#ifndef PALMDOCPLUGIN_H
#define PALMDOCPLUGIN_H

#include <string>

#include "PalmDocLikePlugin.h"

// PalmDoc books (type and creator "TEXtREAd"): plain text, or HTML.
class PalmDocPlugin : public PalmDocLikePlugin {
public:
    ~PalmDocPlugin() override;

    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    // The plain-text page, or null for a book with image records, which
    // is HTML and has no plain-text settings.
    FormatInfoPage *createInfoPage(KXOptionsDialog &dialog, const std::string &path) override;
    void readDocumentInternal(const std::string &fileName, BookModel &model,
                              const PlainTextFormatOptions &format, const std::string &encoding,
                              KXSharedPtr<KXInputStream> stream) const override;
};

#endif // PALMDOCPLUGIN_H
