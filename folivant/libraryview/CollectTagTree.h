#ifndef COLLECTTAGTREE_H
#define COLLECTTAGTREE_H

#include <vector>

#include "TagRecord.h"

// The library's tags in tag order, each preceded by its ancestors not
// listed before (outermost first); the empty tag once when listed.
std::vector<KXSharedPtr<TagRecord>> collectTagTree();

#endif // COLLECTTAGTREE_H
