#ifndef MENUACTIONSTEPS_H
#define MENUACTIONSTEPS_H

#include <QString>

// The small rules behind the pop-up menu's entries that do not depend on
// a screen: the picture view's zoom and turn steps, and which page numbers
// a go-to-page accepts.
class MenuActionSteps {
public:
    // Zoom in steps of 0.1 up to about 1.4, down to about 0.6.
    static float zoomIn(float factor);
    static float zoomOut(float factor);
    // The turn index in the cycle 1, 2, 3, 4.
    static int rotateNext(int index);
    static int rotatePrevious(int index);

    // A page from 1 to the page count.
    static bool acceptsPage(int page, int pageCount);
    // The file browser's page count for a folder (host path): its entries
    // that do not begin with a dot, nine a page. Entries the browser itself
    // hides count too.
    static int fileBrowserPageCount(const QString &folder);
};

#endif // MENUACTIONSTEPS_H
