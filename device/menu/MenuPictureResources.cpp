#include "MenuPictures.h"

#include <QtGlobal>

// The menus' pictures are compiled into their own resource object; naming
// it here keeps it in the program.
static void menuPictureResourcesInit() {
    Q_INIT_RESOURCE(menu_pictures);
}

void ensureMenuPictures() {
    static const bool done = (menuPictureResourcesInit(), true);
    (void)done;
}
