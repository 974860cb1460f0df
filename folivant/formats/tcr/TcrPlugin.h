#ifndef TCRPLUGIN_H
#define TCRPLUGIN_H

#include "FormatPlugin.h"

// TCR books (".tcr"): dictionary-compressed text that is plain text, PPL
// or HTML once decoded.
class TcrPlugin : public FormatPlugin {
public:
    ~TcrPlugin() override;

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    FormatInfoPage *createInfoPage(KXOptionsDialog &dialog, const std::string &path) override;
    bool readDescription(BookRecord &book) const override;
    // Always true: an unreadable file leaves the model empty.
    bool readModel(BookModel &model) const override;
};

#endif // TCRPLUGIN_H
