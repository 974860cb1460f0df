/*
 * Forwards calls to function pointers held in one shared instance, with a fallback for each that
 * is still null, so callers need no checks of their own.
 */
#include "LibraryViewHooks.h"

LibraryViewHooks &LibraryViewHooks::instance() {
    static LibraryViewHooks hooks;
    return hooks;
}

void LibraryViewHooks::refresh() {
    if (instance().refreshWindow != nullptr) {
        instance().refreshWindow();
    }
}

std::string LibraryViewHooks::currentPath() {
    return instance().currentBookPath != nullptr ? instance().currentBookPath() : std::string();
}

KXColor LibraryViewHooks::colorByName(const std::string &name) {
    if (instance().color != nullptr) {
        return instance().color(name);
    }
    // The fallback colours apply only while no colour function is installed; any name not listed
    // gets black.
    if (name == "Background") {
        return KXColor(255, 255, 255);
    }
    if (name == "internal") {
        return KXColor(64, 64, 64);
    }
    return KXColor(0, 0, 0);
}
