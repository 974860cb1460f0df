#include "EngineStartup.h"

#include "BoardControl.h"
#include "DjvuContext.h"
#include "KXLibrary.h"
#include "PageStartTable.h"
#include "ReadingWindowGlobals.h"
#include "SystemStatusInfo.h"

int initEngineServices() {
    initEngineLibraryServices();
    EnginePaintRequest = 0;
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
