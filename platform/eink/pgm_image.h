#ifndef PGM_IMAGE_H
#define PGM_IMAGE_H

#include "GreyImage.h"

// A grey image of one byte a pixel, read from and written to PGM files; the
// diagnostic routines load such files into the controller. Failures are
// printed and returned: a bad file fails that one load.
class pgm_image : public GreyImage {
public:
    pgm_image() : GreyImage("") {}

    // Reads a binary PGM ("P5"; "P6" as written by older versions of this
    // writer, one byte a pixel), maximum value 255.
    bool read_file(const char *path);
    // Writes a binary PGM ("P5").
    bool write_file(const char *path) const;
};

#endif // PGM_IMAGE_H
