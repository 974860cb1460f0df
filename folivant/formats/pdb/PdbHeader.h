#ifndef PDBHEADER_H
#define PDBHEADER_H

#include <cstdint>
#include <string>
#include <vector>

#include "KXSharedPtr.h"

class KXInputStream;

// The fixed header and record list of a Palm database.
class PdbHeader {
public:
    // Reads from the stream's current position, the start of the file.
    // False when the record list is cut short or an offset lies past the
    // end of the file: a damaged list would send readers anywhere.
    bool read(KXSharedPtr<KXInputStream> stream);

    std::string name;
    std::uint16_t attributes = 0;
    std::string typeAndCreator;
    std::vector<std::uint32_t> recordOffsets;
};

#endif // PDBHEADER_H
