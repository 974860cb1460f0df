#ifndef OEBPLUGIN_H
#define OEBPLUGIN_H

#include <string>

#include "FormatPlugin.h"

// Open eBook and ePub: a bare ".opf" package, or an ".epub" or ".oebzip"
// archive whose first ".opf" member in name order is the package.
class OEBPlugin : public FormatPlugin {
public:
    // Language codes by the device's interface language index.
    static std::string languageForInterface(int index);
    // The package path of a book, "" when none is found.
    static std::string locatePackageFile(const std::string &path);

    bool hasEmbeddedMetaInfo() const override;
    bool acceptsFile(const KXFile &file) const override;
    const std::string &iconName() const override;
    bool readDescription(BookRecord &book) const override;
    bool readModel(BookModel &model) const override;
    KXSharedPtr<KXImage> coverImage(const BookRecord &book) const override;
};

#endif // OEBPLUGIN_H
