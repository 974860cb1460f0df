/*
 * Registers the compiled-in pictures with Qt once, on the first call.
 */
#include "MusicPictures.h"

#include <QtGlobal>

void useMusicPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(music);
        return true;
    }();
    (void)registered;
}
