#ifndef PLUCKERPLUGIN_H
#define PLUCKERPLUGIN_H

#include "PdbPlugin.h"

// Plucker books ("DataPlkr" databases): the encoding and language come
// from the plain text of the text records, the model from the Plucker
// book reader.
class PluckerPlugin : public PdbPlugin {
public:
    ~PluckerPlugin() override;

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;
};

#endif // PLUCKERPLUGIN_H
