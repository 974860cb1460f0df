#ifndef RTFPLUGIN_H
#define RTFPLUGIN_H

#include "FormatPlugin.h"

// Rich Text Format: ".rtf" files. The encoding and language come from a
// sample of the document's text; no metadata, cover or page is read.
class RtfPlugin : public FormatPlugin {
public:
    // The most text the encoding and language step is given.
    static const unsigned SampleSize = 50000;

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;
};

#endif // RTFPLUGIN_H
