#ifndef MUSTEPDEVICE_H
#define MUSTEPDEVICE_H

#include <mupdf/fitz.h>

#include <cstdint>

// A MuPDF device that draws nothing and counts what each call of a page's
// content would cost the draw device, in steps of about a nanosecond of
// the measuring machine: each call, each segment of a path (and each dash
// of a stroke), each pixel of the drawn area a call covers (its bounds on
// the page, within the area), each glyph and each pixel of a picture
// decoded. A page is run through it before it is drawn, so that a page
// past its steps fails at once, on this machine and on the board alike,
// wherever its cost hides: a million paths packed in a few kilobytes, or
// a form drawn ten times inside a form drawn ten times. Past the bound it
// sets the cookie's abort, which stops the page's interpreter.
class MuStepDevice {
public:
    static constexpr double CallSteps = 1000;
    static constexpr double SegmentSteps = 2000;
    static constexpr double DashSteps = 2000;
    static constexpr double AreaPixelSteps = 2;
    static constexpr double ShadePixelSteps = 8;
    static constexpr double GlyphSteps = 500;
    static constexpr double PicturePixelSteps = 4;

    // The device, to be closed and dropped by the caller; area: the pixels
    // the page is drawn into, in the device's space.
    static fz_device *create(fz_context *ctx, fz_irect area, std::int64_t bound, fz_cookie *cookie);
    // Whether the device has counted past its bound.
    static bool over(fz_device *device);
    static std::int64_t steps(fz_device *device);
};

#endif // MUSTEPDEVICE_H
