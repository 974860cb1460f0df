#ifndef KXIMAGEMAP_H
#define KXIMAGEMAP_H

#include <map>
#include <string>

#include "KXImage.h"
#include "KXSharedPtr.h"

// A book's images by id; image entries of its text models refer to it.
using KXImageMap = std::map<std::string, KXSharedPtr<KXImage>>;

#endif // KXIMAGEMAP_H
