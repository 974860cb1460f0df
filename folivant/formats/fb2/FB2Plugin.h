#ifndef FB2PLUGIN_H
#define FB2PLUGIN_H

#include "FormatPlugin.h"

// FictionBook 2: ".fb2" files. Description, model and cover are each one
// pass of their own reader over the file.
class FB2Plugin : public FormatPlugin {
public:
    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;
    KXSharedPtr<KXImage> coverImage(const BookRecord &book) const override;
};

#endif // FB2PLUGIN_H
