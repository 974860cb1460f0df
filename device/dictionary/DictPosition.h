#ifndef DICTPOSITION_H
#define DICTPOSITION_H

#include <cstdint>

// Where a look-up stands in one dictionary: its index position (-100 none),
// the suggested index position, and its synonym positions (-1 none, -100
// past the end).
struct DictPosition {
    int32_t idx = -100;
    int32_t idx_suggest = 0;
    int32_t synidx = -1;
    int32_t synidx_suggest = -1;
};

// One entry of a selection of dictionaries: kind 1 is a dictionary of the
// set at position; other kinds take no part in the set-wide operations.
struct DictSelectionEntry {
    int32_t kind;
    int32_t position;
};

#endif // DICTPOSITION_H
