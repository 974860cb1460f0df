#ifndef KITSURFACE_H
#define KITSURFACE_H

namespace kit {

// Pixels the kit paints into, owned by the host. Layout codes: 0 grey,
// 16 grey with alpha, 2 (1 on a big-endian machine) R, G, B, 34 (17)
// colour with alpha.
class Surface {
public:
    virtual ~Surface() = default;
    virtual int surfaceQuery() = 0;
    virtual int pixelLayout() = 0;
    // 256 entries, or null.
    virtual const unsigned char *transferTable() = 0;
    virtual const unsigned char *ditherClipTable() = 0;
    virtual int ditherDepth() = 0;
    // The address of pixel (x0, y0); *stride is the distance between rows.
    virtual unsigned char *lockPixels(int x0, int y0, int x1, int y1, int *stride) = 0;
    virtual void unlockPixels() = 0;
};

} // namespace kit

#endif // KITSURFACE_H
