#ifndef HTMLPLUGIN_H
#define HTMLPLUGIN_H

#include "FormatPlugin.h"

// Single HTML pages: ".htm", and names ending in "html".
class HtmlPlugin : public FormatPlugin {
public:
    ~HtmlPlugin() override;

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    // The plain-text layout options, for the preformatted parts.
    FormatInfoPage *createInfoPage(KXOptionsDialog &dialog, const std::string &path) override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;

    // How much of the text without markup encoding detection looks at.
    static const std::size_t DetectionLimit = 50000;
};

#endif // HTMLPLUGIN_H
