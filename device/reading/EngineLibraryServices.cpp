// The engine's own services, apart from the reading window's state and the
// device's settings that the rest of its start-up sets: kxtool's layout
// program starts these alone, without linking the window.

#include "CharWidthTable.h"
#include "ContentsFallbackMetrics.h"
#include "DeviceRoot.h"
#include "EngineStartup.h"
#include "FormatPluginRegistry.h"
#include "HelperPrograms.h"
#include "IConvEncodingConverterProvider.h"
#include "KXAbstractLanguageOptionEntry.h"
#include "KXCharWidthCache.h"
#include "KXEncodingCollection.h"
#include "KXFSManager.h"
#include "KXImageManager.h"
#include "KXLibrary.h"
#include "KXQtFSManager.h"
#include "KXQtImageManager.h"
#include "KXQtPaintContext.h"
#include "KXTextPatternCache.h"
#include "KXViewHooks.h"
#include "LanguageList.h"
#include "PageStartTable.h"
#include "XMLConfigManager.h"

void initEngineLibraryServices() {
    KXLibrary::initFramework();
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
    // Pictures whose cost is known only once they are drawn (SVG) are drawn
    // by the drawer installed beside the program, under limits of its own.
    HelperPrograms::installBesideProgram();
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
    // A language's hyphenation patterns are kept, sorted, in the engine's
    // own folder beside the books database once a book in that language was
    // laid out: the next start opens its book without inflating and reading
    // them again. Not among the device's records in data/etc, whose small
    // medium must keep room for the settings and lists.
    KXTextPatternCache::setFolder(DeviceRoot::dataRoot() + ".Folivant/hyphenation");
    // So are the widths of the book's font that a run measured: the next
    // start lays its book out without rendering a glyph to measure them.
    KXCharWidthCache::setFolder(DeviceRoot::dataRoot() + ".Folivant/widths");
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
}
