#ifndef OPENREADERPLUGIN_H
#define OPENREADERPLUGIN_H

#include "FormatPlugin.h"

// OpenReader: an ".orb" description listing XHTML documents and pictures
// stored beside it. The cover shows only inside the text.
class OpenReaderPlugin : public FormatPlugin {
public:
    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;
};

#endif // OPENREADERPLUGIN_H
