#ifndef CHMPLUGIN_H
#define CHMPLUGIN_H

#include "FormatPlugin.h"

// Compiled HTML help books (".chm"): the start page, the pages of the
// contents file and every page their links reach, as one text with the
// contents file's tree.
class CHMPlugin : public FormatPlugin {
public:
    // A load that takes longer gives up, keeping what it read.
    static constexpr int TimeLimitSeconds = 119;

    ~CHMPlugin() override;

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;
};

#endif // CHMPLUGIN_H
