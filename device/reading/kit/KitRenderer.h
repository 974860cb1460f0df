#ifndef KITRENDERER_H
#define KITRENDERER_H

#include "KitMatrix.h"

namespace kit {

class Location;
class Surface;

// Lays out and paints the pages of one document. View modes: 0 the
// document's own pages, 2 its text reflowed to the viewport.
class Renderer {
public:
    enum { FixedPages = 0, Reflow = 2 };

    // The content box of the page shown, in document units.
    virtual void getMarkedArea(double &x0, double &y0, double &x1, double &y1) = 0;
    // The viewport in document units (the reflow page size).
    virtual void setViewportSize(double width, double height, bool flag) = 0;
    virtual void setDisplayMatrix(const Matrix &matrix) = 0;
    virtual void getNavigationMatrix(Matrix &matrix) = 0;
    virtual void setNavigationMatrix(const Matrix &matrix) = 0;
    // Paints the device rectangle (x0, y0) to (x1, y1) of the page shown.
    virtual void paint(int x0, int y0, int x1, int y1, Surface *surface) = 0;

    virtual void navigateToLocation(const Location *location) = 0;
    // New locations, given back by the caller; null without a document.
    virtual Location *getCurrentLocation() = 0;
    virtual Location *getScreenBeginning() = 0;
    virtual Location *getScreenEnd() = 0;
    // Turn one page; nothing at the ends.
    virtual void nextPage() = 0;
    virtual void previousPage() = 0;
    virtual void setViewMode(int mode) = 0;
    virtual int viewMode() const = 0;
    virtual void release() = 0;

protected:
    virtual ~Renderer() = default;
};

} // namespace kit

#endif // KITRENDERER_H
