#include "KxFiles.h"

#include "IConvEncodingConverterProvider.h"
#include "KXEncodingCollection.h"
#include "KXFSManager.h"
#include "KXLibrary.h"
#include "KxFileManager.h"

void kxStartFiles() {
    KXLibrary::initFramework();
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new KxFileManager());
    }
    // As the device registers it: iconv after the built-in tables.
    KXEncodingCollection::Instance().registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
}
