/*
 * Registers factories that build the explorer's screens on demand, and links the browser's books
 * to the reading window. Nothing is opened here.
 */
#include "FileScreens.h"

#include "DeviceRoot.h"
#include "Ebook_Function.h"
#include "FileBrowser.h"
#include "FileScreenHooks.h"
#include "MemorySelect.h"
#include "ScreenOpeners.h"
#include "SearchGlobals.h"

void installFileScreens() {
    FileScreenHooks &hooks = fileScreenHooks();
    if (!hooks.openEbook) {
        // The reading window reads the book's folder as the host names it.
        hooks.openEbook = [](const QString &folder, const QString &fileName) {
            // Tested at each call, so the reader's own hook may be installed after this one; until
            // then opening a book does nothing.
            if (Ebook_Function::hooks.openEbook) {
                Ebook_Function::hooks.openEbook(
                    QString::fromStdString(DeviceRoot::map(folder.toStdString())), fileName,
                    FileBrowserWidget);
            }
        };
    }
    ScreenOpeners::screenFactories[MemorySelect::kStatus] = [](int) -> QWidget * {
        return new MemorySelect();
    };
    ScreenOpeners::screenFactories[FileBrowser::kStatus] = [](int) -> QWidget * {
        // Read when the browser is built, not at installation, so the latest storage choice
        // counts.
        const std::string root = FileBrowserStorage == 1 ? DeviceRoot::sdCardMountPoint()
                                                         : DeviceRoot::flashMountPoint();
        return new FileBrowser(QString::fromStdString(root));
    };
}
