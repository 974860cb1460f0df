/*
 * Estimates what a page costs to draw without drawing it. MuPDF runs the page into a device whose
 * callbacks turn each call into steps, from a fixed charge, the size of its data and the pixels it
 * can cover, and add them to one sum. When the sum passes the bound, the device marks itself over
 * and sets the cookie's abort flag, which ends the run early. The caller creates the device, runs
 * the page with the same cookie, and then asks whether it went over.
 */
#include "MuStepDevice.h"

#include <algorithm>
#include <cmath>

namespace {

struct MuStepCounting {
    // Must stay the first member: MuPDF handles a pointer to it, and muStepOf casts that pointer
    // back to the whole struct.
    fz_device base;
    fz_rect area;
    double bound;
    // A double, so that huge page contents lose precision instead of overflowing.
    double steps;
    bool over;
    fz_cookie *cookie;
};

MuStepCounting *muStepOf(fz_device *device) {
    return reinterpret_cast<MuStepCounting *>(device);
}

void muStepAdd(fz_device *device, double steps) {
    MuStepCounting *counting = muStepOf(device);
    counting->steps += std::max(steps, 0.0);
    // Written as a negated comparison so that a NaN from broken coordinates counts as over; a
    // plain greater-than would let it pass. The mark is never taken back, and the abort flag is
    // set once.
    if (!(counting->steps <= counting->bound) && !counting->over) {
        counting->over = true;
        if (counting->cookie != nullptr) {
            counting->cookie->abort = 1;
        }
    }
}

// The pixels of the drawn area that the bounds cover.
double muStepArea(fz_device *device, fz_rect bounds) {
    // Only the part inside the drawn area counts: bounds of 200 by 50 at the corner of a 100 by
    // 100 area give 100 * 50 = 5000 pixels.
    const fz_rect covered = fz_intersect_rect(bounds, muStepOf(device)->area);
    if (fz_is_empty_rect(covered) || fz_is_infinite_rect(covered)) {
        return 0.0;
    }
    return double(covered.x1 - covered.x0) * double(covered.y1 - covered.y0);
}

// The segments of a path and its length along its points, in its own
// space (a curve's control points bound its length from above).
struct MuStepWalk {
    double segments = 0;
    double length = 0;
    float x = 0;
    float y = 0;
    float startX = 0;
    float startY = 0;
};

void muStepTo(MuStepWalk &walk, float x, float y) {
    walk.segments += 1;
    walk.length += std::hypot(double(x - walk.x), double(y - walk.y));
    walk.x = x;
    walk.y = y;
}

void muStepMoveTo(fz_context *, void *arg, float x, float y) {
    MuStepWalk &walk = *static_cast<MuStepWalk *>(arg);
    // A move counts as a segment but adds no length. It also records where the subpath starts,
    // which closing the path needs.
    walk.segments += 1;
    walk.x = walk.startX = x;
    walk.y = walk.startY = y;
}

void muStepLineTo(fz_context *, void *arg, float x, float y) {
    muStepTo(*static_cast<MuStepWalk *>(arg), x, y);
}

void muStepCurveTo(fz_context *, void *arg, float x1, float y1, float x2, float y2, float x3,
                   float y3) {
    // Counted as three straight pieces through both control points, so a curve is three segments.
    MuStepWalk &walk = *static_cast<MuStepWalk *>(arg);
    muStepTo(walk, x1, y1);
    muStepTo(walk, x2, y2);
    muStepTo(walk, x3, y3);
}

void muStepClosePath(fz_context *, void *arg) {
    MuStepWalk &walk = *static_cast<MuStepWalk *>(arg);
    // The closing line has a length like any other, and leaves the current point at the subpath's
    // start.
    muStepTo(walk, walk.startX, walk.startY);
}

// With the last four callbacks null, MuPDF breaks the special path forms down into the first four.
// A rectangle arrives as a move, three lines and a close, thus five segments.
const fz_path_walker MuStepWalker = {muStepMoveTo, muStepLineTo, muStepCurveTo, muStepClosePath,
                                     nullptr,      nullptr,      nullptr,       nullptr};

// Shared by fills, strokes and clips; stroke is null when there is none. The sum has a part for
// the call, one for the segments and one for the pixels under the path's bounds, and dashes come
// on top.
void muStepPath(fz_context *ctx, fz_device *device, const fz_path *path,
                const fz_stroke_state *stroke, fz_matrix ctm) {
    // Once over, the answer cannot change, so the measuring of further paths is spared while the
    // run comes to its end.
    if (muStepOf(device)->over) {
        return;
    }
    MuStepWalk walk;
    fz_walk_path(ctx, path, &MuStepWalker, &walk);
    double steps =
        MuStepDevice::CallSteps + walk.segments * MuStepDevice::SegmentSteps +
        muStepArea(device, fz_bound_path(ctx, path, stroke, ctm)) * MuStepDevice::AreaPixelSteps;
    if (stroke != nullptr && stroke->dash_len > 0) {
        // Each dash is a stroke of its own: the path's length over the
        // period of the pattern.
        double period = 0;
        for (int i = 0; i < stroke->dash_len && i < 32; ++i) {
            period += std::max(0.0f, stroke->dash_list[i]);
        }
        const double expansion = fz_matrix_expansion(ctm);
        // The list holds dashes and gaps, so half its length is the dashes per period. A 600 unit
        // line with 3 on and 3 off has a period of 6, and at scale 1 gives 1 * (100 + 1) = 101
        // dashes. The floor of 1e-3 keeps a pattern of zeros from dividing by zero and makes it
        // very expensive instead.
        steps += double(stroke->dash_len) / 2.0 *
                 (walk.length * expansion / std::max(period * expansion, 1e-3) + 1.0) *
                 MuStepDevice::DashSteps;
    }
    muStepAdd(device, steps);
}

void muStepText(fz_context *ctx, fz_device *device, const fz_text *text,
                const fz_stroke_state *stroke, fz_matrix ctm) {
    if (muStepOf(device)->over) {
        return;
    }
    double glyphs = 0;
    // One text object can hold many spans, each with its own glyph count, so the whole list is
    // added up.
    for (const fz_text_span *span = text->head; span != nullptr; span = span->next) {
        glyphs += span->len;
    }
    muStepAdd(device, MuStepDevice::CallSteps + glyphs * MuStepDevice::GlyphSteps +
                          muStepArea(device, fz_bound_text(ctx, text, stroke, ctm)) *
                              MuStepDevice::AreaPixelSteps);
}

void muStepPicture(fz_device *device, fz_image *image, fz_matrix ctm) {
    if (muStepOf(device)->over) {
        return;
    }
    // The picture's full size counts even when it is shown tiny, next to the pixels it covers on
    // the page. Multiplying as doubles matters: 50000 by 50000 is 2.5 billion, too much for a
    // 32-bit int.
    const double decoded = image != nullptr ? double(image->w) * double(image->h) : 0.0;
    // MuPDF maps pictures from the unit square, so the transformed square gives the bounds on the
    // page.
    muStepAdd(device, MuStepDevice::CallSteps + decoded * MuStepDevice::PicturePixelSteps +
                          muStepArea(device, fz_transform_rect(fz_unit_rect, ctm)) *
                              MuStepDevice::AreaPixelSteps);
}

void muStepFillPath(fz_context *ctx, fz_device *device, const fz_path *path, int, fz_matrix ctm,
                    fz_colorspace *, const float *, float, fz_color_params) {
    muStepPath(ctx, device, path, nullptr, ctm);
}

void muStepStrokePath(fz_context *ctx, fz_device *device, const fz_path *path,
                      const fz_stroke_state *stroke, fz_matrix ctm, fz_colorspace *, const float *,
                      float, fz_color_params) {
    muStepPath(ctx, device, path, stroke, ctm);
}

void muStepClipPath(fz_context *ctx, fz_device *device, const fz_path *path, int, fz_matrix ctm,
                    fz_rect) {
    // Clips are charged like the fill or stroke of the same shape, so content made of clips alone
    // still reaches the bound.
    muStepPath(ctx, device, path, nullptr, ctm);
}

void muStepClipStrokePath(fz_context *ctx, fz_device *device, const fz_path *path,
                          const fz_stroke_state *stroke, fz_matrix ctm, fz_rect) {
    muStepPath(ctx, device, path, stroke, ctm);
}

void muStepFillText(fz_context *ctx, fz_device *device, const fz_text *text, fz_matrix ctm,
                    fz_colorspace *, const float *, float, fz_color_params) {
    muStepText(ctx, device, text, nullptr, ctm);
}

void muStepStrokeText(fz_context *ctx, fz_device *device, const fz_text *text,
                      const fz_stroke_state *stroke, fz_matrix ctm, fz_colorspace *, const float *,
                      float, fz_color_params) {
    muStepText(ctx, device, text, stroke, ctm);
}

void muStepClipText(fz_context *ctx, fz_device *device, const fz_text *text, fz_matrix ctm,
                    fz_rect) {
    muStepText(ctx, device, text, nullptr, ctm);
}

void muStepClipStrokeText(fz_context *ctx, fz_device *device, const fz_text *text,
                          const fz_stroke_state *stroke, fz_matrix ctm, fz_rect) {
    muStepText(ctx, device, text, stroke, ctm);
}

void muStepFillShade(fz_context *ctx, fz_device *device, fz_shade *shade, fz_matrix ctm, float,
                     fz_color_params) {
    if (muStepOf(device)->over) {
        return;
    }
    // Shadings have a rate per pixel of their own, and no charge for the size of their data.
    muStepAdd(device,
              MuStepDevice::CallSteps + muStepArea(device, fz_bound_shade(ctx, shade, ctm)) *
                                            MuStepDevice::ShadePixelSteps);
}

void muStepFillImage(fz_context *, fz_device *device, fz_image *image, fz_matrix ctm, float,
                     fz_color_params) {
    muStepPicture(device, image, ctm);
}

void muStepFillImageMask(fz_context *, fz_device *device, fz_image *image, fz_matrix ctm,
                         fz_colorspace *, const float *, float, fz_color_params) {
    muStepPicture(device, image, ctm);
}

void muStepClipImageMask(fz_context *, fz_device *device, fz_image *image, fz_matrix ctm, fz_rect) {
    muStepPicture(device, image, ctm);
}

void muStepCall(fz_context *, fz_device *device) {
    // Serves the calls that only end something; the fixed charge keeps long runs of them from
    // being free.
    muStepAdd(device, MuStepDevice::CallSteps);
}

// A group or a mask is drawn into pixels of its own and laid over the page.
void muStepBeginMask(fz_context *, fz_device *device, fz_rect area, int, fz_colorspace *,
                     const float *, fz_color_params) {
    // The area is charged twice, once for each of those two passes.
    muStepAdd(device, MuStepDevice::CallSteps +
                          2 * muStepArea(device, area) * MuStepDevice::AreaPixelSteps);
}

void muStepBeginGroup(fz_context *, fz_device *device, fz_rect area, fz_colorspace *, int, int, int,
                      float) {
    muStepAdd(device, MuStepDevice::CallSteps +
                          2 * muStepArea(device, area) * MuStepDevice::AreaPixelSteps);
}

// A tile's content is run once and its pixels repeated over the area.
int muStepBeginTile(fz_context *, fz_device *device, fz_rect area, fz_rect, float, float,
                    fz_matrix ctm, int) {
    // The tile's area is in pattern space and needs ctm before it can be compared with the drawn
    // area.
    muStepAdd(device,
              MuStepDevice::CallSteps + 2 * muStepArea(device, fz_transform_rect(area, ctm)) *
                                            MuStepDevice::AreaPixelSteps);
    // Zero tells MuPDF that no cached tile exists, so it runs the tile's content, whose calls are
    // then counted too.
    return 0;
}

} // namespace

fz_device *MuStepDevice::create(fz_context *ctx, fz_irect area, std::int64_t bound,
                                fz_cookie *cookie) {
    // Throws when memory runs out, so it is called inside a try block. The struct starts zeroed,
    // and MuPDF skips callbacks left null, so calls without an entry below cost nothing.
    MuStepCounting *device = fz_new_derived_device(ctx, MuStepCounting);
    device->area = fz_rect_from_irect(area);
    device->bound = double(bound);
    device->steps = 0;
    device->over = false;
    // Borrowed, not owned: the cookie must live as long as the page is run. It may be null, and
    // then going over is only recorded.
    device->cookie = cookie;
    device->base.fill_path = muStepFillPath;
    device->base.stroke_path = muStepStrokePath;
    device->base.clip_path = muStepClipPath;
    device->base.clip_stroke_path = muStepClipStrokePath;
    device->base.fill_text = muStepFillText;
    device->base.stroke_text = muStepStrokeText;
    device->base.clip_text = muStepClipText;
    device->base.clip_stroke_text = muStepClipStrokeText;
    device->base.fill_shade = muStepFillShade;
    device->base.fill_image = muStepFillImage;
    device->base.fill_image_mask = muStepFillImageMask;
    device->base.clip_image_mask = muStepClipImageMask;
    device->base.pop_clip = muStepCall;
    device->base.begin_mask = muStepBeginMask;
    device->base.end_mask = muStepCall;
    device->base.begin_group = muStepBeginGroup;
    device->base.end_group = muStepCall;
    device->base.begin_tile = muStepBeginTile;
    device->base.end_tile = muStepCall;
    return &device->base;
}

bool MuStepDevice::over(fz_device *device) {
    // The cast holds only for devices made by create; another kind of device must not be passed
    // here.
    return device != nullptr && muStepOf(device)->over;
}

std::int64_t MuStepDevice::steps(fz_device *device) {
    // The fraction is cut off. After an early stop this is the sum reached by then, not the cost
    // of the whole page.
    return device != nullptr ? std::int64_t(muStepOf(device)->steps) : 0;
}
