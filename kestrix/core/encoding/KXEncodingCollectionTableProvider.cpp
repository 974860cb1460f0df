#include "KXEncodingCollectionTableProvider.h"

#include "KXEncodingCollection.h"

bool KXEncodingCollectionTableProvider::fillTable(const std::string &encodingName,
                                                  int *table) const {
    // The table files and the description are XML themselves; one whose
    // declaration needs a table again must not start an endless descent.
    static bool filling = false;
    if (filling) {
        return false;
    }
    filling = true;
    bool filled = false;
    KXSharedPtr<KXEncodingConverterInfo> info = KXEncodingCollection::Instance().info(encodingName);
    if (!info.isNull()) {
        KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
        filled = !converter.isNull() && converter->fillTable(table);
    }
    filling = false;
    return filled;
}
