#include "KXFaceAdvances.h"

#include <algorithm>
#include <cstring>

namespace {

struct Bytes {
    const unsigned char *data;
    std::size_t size;

    bool has(std::size_t at, std::size_t bytes) const { return at <= size && bytes <= size - at; }
    std::uint32_t u16(std::size_t at) const {
        return static_cast<std::uint32_t>(data[at]) << 8 | data[at + 1];
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
};

// The table of that tag, false when the face has none or it lies outside
// the file.
bool findTable(const Bytes &face, const char tag[4], Bytes &table) {
    if (!face.has(0, 12)) {
        return false;
    }
    const std::uint32_t tables = face.u16(4);
    if (!face.has(12, 16 * std::size_t(tables))) {
        return false;
    }
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * std::size_t(i);
        if (std::memcmp(face.data + entry, tag, 4) == 0) {
            const std::size_t at = face.u32(entry + 8);
            const std::size_t bytes = face.u32(entry + 12);
            if (!face.has(at, bytes)) {
                return false;
            }
            table = Bytes{face.data + at, bytes};
            return true;
        }
    }
    return false;
}

// The glyph of a character in a Unicode map of format 4 (the basic plane)
// or 12; false when the map is cut short.
bool glyphInFormat4(const Bytes &map, char32_t c, std::uint32_t &glyph) {
    glyph = 0;
    if (!map.has(0, 14)) {
        return false;
    }
    const std::size_t segments = map.u16(6) / 2;
    const std::size_t ends = 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t offsets = deltas + 2 * segments;
    if (!map.has(offsets, 2 * segments)) {
        return false;
    }
    if (c > 0xFFFF) {
        return true;
    }
    for (std::size_t s = 0; s < segments; ++s) {
        if (c > map.u16(ends + 2 * s)) {
            continue;
        }
        const std::uint32_t start = map.u16(starts + 2 * s);
        if (c < start) {
            return true;
        }
        const std::uint32_t delta = map.u16(deltas + 2 * s);
        const std::uint32_t rangeOffset = map.u16(offsets + 2 * s);
        if (rangeOffset == 0) {
            glyph = (c + delta) & 0xFFFF;
            return true;
        }
        const std::size_t at = offsets + 2 * s + rangeOffset + 2 * (c - start);
        if (!map.has(at, 2)) {
            return false;
        }
        const std::uint32_t found = map.u16(at);
        glyph = found == 0 ? 0 : (found + delta) & 0xFFFF;
        return true;
    }
    return true;
}

bool glyphInFormat12(const Bytes &map, char32_t c, std::uint32_t &glyph) {
    glyph = 0;
    if (!map.has(0, 16)) {
        return false;
    }
    const std::size_t groups = map.u32(12);
    if (!map.has(16, 12 * groups)) {
        return false;
    }
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t at = 16 + 12 * g;
        const std::uint32_t first = map.u32(at);
        const std::uint32_t last = map.u32(at + 4);
        if (c >= first && c <= last) {
            glyph = map.u32(at + 8) + (c - first);
            return true;
        }
    }
    return true;
}

// The font library's 16.16 steps, rounded as it rounds them.
std::int64_t divFix(std::int64_t a, std::int64_t b) {
    return (a * 65536 + b / 2) / b;
}

std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    return (a * b + c / 2) / c;
}

} // namespace

KXFaceAdvances::Result KXFaceAdvances::advance(const unsigned char *data, std::size_t size,
                                               int pixelSize, char32_t character,
                                               std::int32_t &width) {
    const Bytes face{data, size};
    if (!face.has(0, 12) || pixelSize <= 0) {
        return Unknown;
    }
    // TrueType outlines, or CFF ones in an OpenType face; not a collection.
    const std::uint32_t version = face.u32(0);
    if (version != 0x00010000 && version != 0x4F54544F) {
        return Unknown;
    }
    Bytes head{}, hhea{}, hmtx{}, maxp{}, cmap{}, unused{};
    // Variations move advances by tables of their own.
    if (findTable(face, "fvar", unused) || !findTable(face, "head", head) ||
        !findTable(face, "hhea", hhea) || !findTable(face, "hmtx", hmtx) ||
        !findTable(face, "maxp", maxp) || !findTable(face, "cmap", cmap) || !head.has(0, 54) ||
        !hhea.has(0, 36) || !maxp.has(0, 6) || !cmap.has(0, 4)) {
        return Unknown;
    }
    const std::int64_t unitsPerEm = head.u16(18);
    const std::uint32_t longMetrics = hhea.u16(34);
    const std::uint32_t glyphs = maxp.u16(4);
    if (unitsPerEm < 16 || longMetrics == 0 || !hmtx.has(0, 4 * std::size_t(longMetrics))) {
        return Unknown;
    }
    // The Unicode map the font library takes at a face's opening: the full
    // repertoire's where there is one, else the basic plane's.
    const std::uint32_t maps = cmap.u16(2);
    if (!cmap.has(4, 8 * std::size_t(maps))) {
        return Unknown;
    }
    Bytes basic{}, full{};
    for (std::uint32_t i = 0; i < maps; ++i) {
        const std::size_t entry = 4 + 8 * std::size_t(i);
        const std::uint32_t platform = cmap.u16(entry);
        const std::uint32_t encoding = cmap.u16(entry + 2);
        const std::size_t at = cmap.u32(entry + 4);
        if (!cmap.has(at, 4)) {
            return Unknown;
        }
        const std::uint32_t format = cmap.u16(at);
        const Bytes map{cmap.data + at, cmap.size - at};
        if (platform == 3 && encoding == 10 && format == 12) {
            full = map;
        } else if (platform == 3 && encoding == 1 && format == 4) {
            basic = map;
        } else if (platform == 3 && encoding == 0) {
            // A symbol face: the toolkit maps it its own way.
            return Unknown;
        }
    }
    std::uint32_t glyph = 0;
    if (full.data != nullptr) {
        if (!glyphInFormat12(full, character, glyph)) {
            return Unknown;
        }
    } else if (basic.data != nullptr) {
        if (!glyphInFormat4(basic, character, glyph)) {
            return Unknown;
        }
    } else {
        return Unknown;
    }
    if (glyph == 0) {
        return Unmapped;
    }
    if (glyph >= glyphs) {
        return Unknown;
    }
    const std::int64_t units = hmtx.u16(4 * std::size_t(std::min(glyph, longMetrics - 1)));
    // The size is set in 26.6 pixels; the linear advance is 16.16 pixels,
    // of which the toolkit keeps 26.6 and rounds to a whole pixel.
    const std::int64_t scale = divFix(std::int64_t(pixelSize) * 64, unitsPerEm);
    const std::int64_t linear = mulDiv(units, scale, 64) >> 10;
    width = static_cast<std::int32_t>((linear + 32) >> 6);
    return Measured;
}
