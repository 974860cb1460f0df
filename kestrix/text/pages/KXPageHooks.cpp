/*
 * Keeps the program's one set of hooks and reads it for callers, answering a neutral value where a
 * pointer is null, so they need no null checks of their own.
 */
#include "KXPageHooks.h"

#include "KXTextStyleHooks.h"

KXPageHooks &KXPageHooks::installed() {
    static KXPageHooks hooks;
    return hooks;
}

std::string KXPageHooks::deviceFontNameAt(int index) {
    const KXPageHooks &hooks = installed();
    // The index is checked here, so an installed function is called with 0 to 4 only.
    if (hooks.deviceFontName == nullptr || index < 0 || index >= DEVICE_FONT_COUNT) {
        return std::string();
    }
    return hooks.deviceFontName(index);
}

std::string KXPageHooks::openBookFontName() {
    const KXPageHooks &hooks = installed();
    return hooks.bookFontName != nullptr ? *hooks.bookFontName : std::string();
}

bool KXPageHooks::isChmBook() {
    // With no flag installed, every HTML-family book counts as CHM.
    const unsigned char *htm = installed().htmBookFlag;
    return KXTextStyleHooks::isHtmlFamilyBook() && (htm == nullptr || *htm == 0);
}

const ContentsModel *KXPageHooks::openContentsModel() {
    const KXPageHooks &hooks = installed();
    return hooks.contentsModel != nullptr ? hooks.contentsModel() : nullptr;
}
