#ifndef PTM_H
#define PTM_H

#include "GreyImage.h"

// The text form of a one-byte-a-pixel image used by the diagnostic routines:
// a "PTM" header, then pixel values in run mode (count and value pairs) or
// literal mode (one value a token), "@" switching between them and "#"
// starting a comment. Failures are printed and returned.
class ptm : public GreyImage {
public:
    ptm() : GreyImage("[data] ") {}

    bool read_file(const char *path);
    // Always ends the body in run mode, so that the reader takes it back.
    bool write_file(const char *path) const;
};

#endif // PTM_H
