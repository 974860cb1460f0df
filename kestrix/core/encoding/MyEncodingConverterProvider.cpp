/*
 * Makes converters from the table files of the encodings folder. Each question first brings the
 * set of file names up to date, then looks the encoding up in it. createConverter takes the slots
 * from the compiled copy when the file matches it and otherwise has EncodingCharReader make them;
 * the byte count then picks the converter class.
 */
#include "MyEncodingConverterProvider.h"

#include <utility>
#include <vector>

#include "EncodingCharReader.h"
#include "KXDir.h"
#include "KXEncodingCollection.h"
#include "KXEncodingCompiledCopy.h"
#include "KXFSManager.h"
#include "KXFile.h"
#include "KXLibrary.h"
#include "MyOneByteEncodingConverter.h"
#include "MyTwoBytesEncodingConverter.h"

MyEncodingConverterProvider::MyEncodingConverterProvider() = default;

void MyEncodingConverterProvider::listFolder() {
    // Without a file manager nothing can be listed yet: ask again later
    // rather than serve nothing for the whole run.
    if (!KXFSManager::hasInstance()) {
        return;
    }
    const std::string path = KXEncodingCollection::encodingDescriptionPath();
    if (path == myListedPath) {
        return;
    }
    // Noted before the folder is opened, so one that cannot be opened leaves an empty set and is
    // not tried again while the path stays the same.
    myListedPath = path;
    myProvidedEncodings.clear();
    KXSharedPtr<KXDir> folder = KXFile(path).openDirectory();
    if (folder.isNull()) {
        return;
    }
    std::vector<std::string> names;
    folder->collectFiles(names, false);
    myProvidedEncodings.insert(names.begin(), names.end());
}

bool MyEncodingConverterProvider::providesConverter(const std::string &encoding) {
    listFolder();
    return myProvidedEncodings.count(encoding) > 0;
}

KXSharedPtr<KXEncodingConverter>
MyEncodingConverterProvider::createConverter(const std::string &encoding) {
    if (!providesConverter(encoding)) {
        // Only names listed in the folder: never a path of some other file.
        return KXSharedPtr<KXEncodingConverter>();
    }
    std::vector<unsigned char> slots;
    // The compiled copy holds one-byte tables only and does not set this, so 1 must stand unless
    // the reader changes it.
    int bytesNumber = 1;
    const std::string path =
        KXEncodingCollection::encodingDescriptionPath() + KXLibrary::FileNameDelimiter + encoding;
    if (!KXEncodingCompiledCopy::readTable(encoding, path, slots)) {
        EncodingCharReader reader(encoding);
        if (!reader.createTable(slots, bytesNumber)) {
            return KXSharedPtr<KXEncodingConverter>();
        }
    }
    if (bytesNumber == 1) {
        return KXSharedPtr<KXEncodingConverter>(new MyOneByteEncodingConverter(encoding, slots));
    }
    if (bytesNumber == 2) {
        return KXSharedPtr<KXEncodingConverter>(new MyTwoBytesEncodingConverter(std::move(slots)));
    }
    return KXSharedPtr<KXEncodingConverter>();
}
