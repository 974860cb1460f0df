#include "ReadingMenuPictures.h"

#include <QtGlobal>

// The pictures are compiled into their own resource object; naming it here
// keeps it in the program.
static void readingMenuPictureResourcesInit() {
    Q_INIT_RESOURCE(reading_menu_pictures);
}

void ensureReadingMenuPictures() {
    static const bool done = (readingMenuPictureResourcesInit(), true);
    (void)done;
}
