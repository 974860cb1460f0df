/*
 * Starts the engine at two depths: enough for files and encodings, or that plus what opening a
 * book needs. The deeper start runs the lighter one within it.
 */
#include "KxFiles.h"

#include "EngineStartup.h"
#include "FormatPluginRegistry.h"
#include "IConvEncodingConverterProvider.h"
#include "KXEncodingCollection.h"
#include "KXFSManager.h"
#include "KXLibrary.h"
#include "KxCommand.h"
#include "KxFileManager.h"
#include "XMLConfigManager.h"

void kxStartFiles() {
    KXLibrary::initFramework();
    // A manager that is already installed stays in place.
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new KxFileManager());
    }
    // As the device registers it: iconv after the built-in tables.
    KXEncodingCollection::Instance().registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
}

void kxStartReading() {
    KXLibrary::setLocaleReader(initLocale);
    kxStartFiles();
    XMLConfigManager::createInstance();
    KXLibrary::ApplicationDirectory =
        KXLibrary::BaseDirectory + KXLibrary::FileNameDelimiter + "Folivant";
    FormatPluginRegistry::installInBookModel();
    // Must follow the ApplicationDirectory assignment, as the texts come from the folders set at
    // this call.
    kxReadTextsInEnglish();
}
