#include "EngineStartup.h"

#include "BoardControl.h"
#include "CharWidthTable.h"
#include "ContentsFallbackMetrics.h"
#include "DjvuContext.h"
#include "FormatPluginRegistry.h"
#include "IConvEncodingConverterProvider.h"
#include "KXAbstractLanguageOptionEntry.h"
#include "KXEncodingCollection.h"
#include "KXFSManager.h"
#include "KXImageManager.h"
#include "KXLibrary.h"
#include "KXQtFSManager.h"
#include "KXQtImageManager.h"
#include "KXQtPaintContext.h"
#include "KXViewHooks.h"
#include "LanguageList.h"
#include "PageStartTable.h"
#include "ReadingWindowGlobals.h"
#include "SystemStatusInfo.h"
#include "XMLConfigManager.h"

int initEngineServices() {
    KXLibrary::initFramework();
    EnginePaintRequest = 0;
    // Before any engine application asks for an options store.
    XMLConfigManager::createInstance();
    // Every file name, directory and stream of the engine goes through this
    // manager, so it is made once and never replaced.
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new KXQtFSManager());
    }
    if (!KXImageManager::hasInstance()) {
        KXImageManager::installInstance(new KXQtImageManager());
    }
    // The options dialog's language entries name languages as the
    // language list does.
    KXAbstractLanguageOptionEntry::setLanguageNameFunction(LanguageList::languageName);
    // Every engine application paints through a toolkit paint context.
    KXViewHooks::installed().createPaintContext = createQtPaintContext;
    // The paint context measures device sizes with the width tables the
    // page count fills, and the text view pages through the reading
    // application's page-start table.
    installCharWidthTable();
    KXViewHooks::installed().measureUncoveredChar = ContentsFallbackMetrics::width;
    installPageStartTable();
    // Books are read by the format plug-ins.
    FormatPluginRegistry::installInBookModel();
    // The collection's first use makes its pass-through and table
    // providers; iconv comes last, for everything the tables lack.
    static bool iconvRegistered = false;
    if (!iconvRegistered) {
        iconvRegistered = true;
        KXEncodingCollection::Instance().registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
    }
    // The engine's text is set in the device's default font unless the
    // settings name one.
    if (systemStatusInfo.defaultfont.isNull()) {
        systemStatusInfo.defaultfont = QStringLiteral("msyh");
    }
    // No page list is known before the first book.
    pageStartTable().clear();
    BookPageCount = 0;
    PageCountState = 0;
    PageCountRunning = 0;
    EnginePageCount = 0;
    return 1;
}

void initReadingEngine() {
    // The sound codec starts switched off.
    BoardControl::soundCodecOff();
    KXLibrary::setLocaleReader(initLocale);
    // DjVu books are opened through one context, named "ddjvu" for the
    // library's message look-up.
    DjvuContext::get();
    initEngineServices();
}
