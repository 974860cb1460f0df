#include "ShelfMarks.h"

#include <cstddef>

void ShelfMarks::make(int count) {
    myFlags.assign(size_t(count > 0 ? count : 0), 0);
    myMade = true;
}

bool ShelfMarks::fit(int count) {
    if (myMade && size() == (count > 0 ? count : 0)) {
        return false;
    }
    make(count);
    return true;
}

void ShelfMarks::release() {
    myFlags.clear();
    myFlags.shrink_to_fit();
    myMade = false;
}

bool ShelfMarks::isMarked(int index) const {
    return contains(index) && myFlags[size_t(index)] != 0;
}

bool ShelfMarks::toggle(int index) {
    if (!contains(index)) {
        return false;
    }
    myFlags[size_t(index)] = myFlags[size_t(index)] != 0 ? 0 : 1;
    return myFlags[size_t(index)] != 0;
}
