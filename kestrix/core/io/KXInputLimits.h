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
    // What the model of one book may hold, its main text, footnotes,
    // contents and link targets together (KXTextModel::heldBytes): rows of
    // records, and each paragraph at the cost of one of its own, however
    // many of them are empty lines. A book of prose twice the longest
    // people read (a whole Bible is under 5 MB) is held whole, and the
    // reading view can still page what the bound holds, of any shape, in
    // about ten seconds of the device's processor; the device's memory
    // keeps room beside it for the layout. A book beyond it is shown cut,
    // and the reader is told (BookModel::isTextCut).
    static constexpr std::size_t MaxBookModelSize = 40 * 1024 * 1024;
    // The text a compressed book's stream may decode (TCR, zTXT and other
    // Palm records), markup the reader drops included: beyond what the
    // model could hold of it, so a real book meets the model's bound first,
    // and small enough that what is decoded and dropped takes a reader
    // seconds, not minutes.
    static constexpr std::size_t MaxDecodedTextSize = 64 * 1024 * 1024;
};

#endif // KXINPUTLIMITS_H
