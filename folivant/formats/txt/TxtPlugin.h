#ifndef TXTPLUGIN_H
#define TXTPLUGIN_H

#include "FormatPlugin.h"

// Plain text: ".txt" files.
class TxtPlugin : public FormatPlugin {
public:
    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    // The plain-text layout options on a "Text" tab, with the contents entries.
    FormatInfoPage *createInfoPage(KXOptionsDialog &dialog, const std::string &path) override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;
};

#endif // TXTPLUGIN_H
