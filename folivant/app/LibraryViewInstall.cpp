#include "LibraryViewInstall.h"

#include "Folivant.h"
#include "LibraryViewHooks.h"
#include "ReadingViewOptions.h"

namespace {

void libraryViewInstallRefresh() {
    if (Folivant *application = Folivant::instance()) {
        application->refreshWindow();
    }
}

std::string libraryViewInstallCurrentPath() {
    const Folivant *application = Folivant::instance();
    if (application == nullptr) {
        return std::string();
    }
    const KXSharedPtr<BookRecord> book = application->currentBook();
    return book.isNull() ? std::string() : book->filePath();
}

KXColor libraryViewInstallColor(const std::string &name) {
    ReadingViewOptions &options = ReadingViewOptions::instance();
    if (name == "Background") {
        return options.backgroundColorOption.value();
    }
    return options.colorOption(name).value();
}

int libraryViewInstallMode() {
    const Folivant *application = Folivant::instance();
    return application != nullptr ? application->mode() : 0;
}

void libraryViewInstallSetMode(int mode) {
    if (Folivant *application = Folivant::instance()) {
        application->setMode(mode);
    }
}

void libraryViewInstallOpenBook(const KXSharedPtr<BookRecord> &book) {
    Folivant *application = Folivant::instance();
    if (application != nullptr && !book.isNull()) {
        application->openBook(book);
    }
}

KXSharedPtr<BookRecord> libraryViewInstallCreateBook(const std::string &path) {
    Folivant *application = Folivant::instance();
    return application != nullptr ? application->createBookForFile(path)
                                  : KXSharedPtr<BookRecord>();
}

} // namespace

void installLibraryViewHooks() {
    LibraryViewHooks &hooks = LibraryViewHooks::instance();
    hooks.refreshWindow = &libraryViewInstallRefresh;
    hooks.currentBookPath = &libraryViewInstallCurrentPath;
    hooks.color = &libraryViewInstallColor;
    hooks.mode = &libraryViewInstallMode;
    hooks.setMode = &libraryViewInstallSetMode;
    hooks.openBook = &libraryViewInstallOpenBook;
    hooks.createBookForFile = &libraryViewInstallCreateBook;
}
