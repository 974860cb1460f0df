#ifndef MYENCODINGCONVERTERPROVIDER_H
#define MYENCODINGCONVERTERPROVIDER_H

#include <set>
#include <string>

#include "KXEncodingConverterProvider.h"

// Serves the encodings that have a table file in the encodings folder, by
// the file's exact name. The folder is listed at the first question, and
// again only when the framework folder has moved (a new device root).
class MyEncodingConverterProvider : public KXEncodingConverterProvider {
public:
    MyEncodingConverterProvider();

    bool providesConverter(const std::string &encoding) override;
    // Empty when the table file is damaged or its byte count is not 1 or 2.
    KXSharedPtr<KXEncodingConverter> createConverter(const std::string &encoding) override;

private:
    void listFolder();

    std::set<std::string> myProvidedEncodings;
    // The encodings folder the names come from; empty before the first
    // listing.
    std::string myListedPath;
};

#endif // MYENCODINGCONVERTERPROVIDER_H
