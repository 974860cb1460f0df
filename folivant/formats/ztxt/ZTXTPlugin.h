#ifndef ZTXTPLUGIN_H
#define ZTXTPLUGIN_H

#include "SimplePdbPlugin.h"

// zTXT books (Weasel Reader's "zTXTGPlm" databases): deflate-compressed
// text read as plain text or HTML.
class ZTXTPlugin : public SimplePdbPlugin {
public:
    ~ZTXTPlugin() override;

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    FormatInfoPage *createInfoPage(KXOptionsDialog &dialog, const std::string &path) override;
    KXSharedPtr<KXInputStream> createStream(const KXFile &file) const override;
};

#endif // ZTXTPLUGIN_H
