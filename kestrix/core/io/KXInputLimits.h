#ifndef KXINPUTLIMITS_H
#define KXINPUTLIMITS_H

#include <cstddef>

// Bounds on what one input may make the engine decode. A real book never
// meets them; a hostile file (a zip bomb, a compressed text that expands
// hundreds of times) would otherwise exhaust the device's memory and hold
// its slow processor for minutes.
struct KXInputLimits {
    // The decoded bytes of one archive member: the reading window refuses
    // engine book files of this size, and a file inside an archive is held
    // to the same bound.
    static constexpr std::size_t MaxMemberSize = 30800000;
    // The decoded text of one book: several times the longest books people
    // read (a whole Bible is under 5 MB; a 10 MB text in a Cyrillic
    // one-byte encoding decodes to 19 MB of UTF-8), and what the reading
    // view can still lay out in about ten seconds (its time grows with the
    // text: twice this would take twice that). A book beyond it is shown
    // cut, and the reader is told (BookModel::isTextCut).
    static constexpr std::size_t MaxBookTextSize = 24 * 1024 * 1024;
};

#endif // KXINPUTLIMITS_H
