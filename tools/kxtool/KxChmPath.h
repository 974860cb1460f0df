#ifndef KXCHMPATH_H
#define KXCHMPATH_H

#include <string>
#include <vector>

#include "KXSharedPtr.h"

class KXInputStream;

// CHM books as kxtool paths: "book.chm:/chapter1.html" names a member of
// the book: the book ends at the last ".chm" that names a file, and the
// member follows the ":" after it.
struct KxChmPath {
    std::string book;
    std::string member;

    // False when the path names no CHM book.
    static bool split(const std::string &path, KxChmPath &chm);
    // The member's stream, opened; null when the book or member cannot be
    // read.
    static KXSharedPtr<KXInputStream> openMember(const KxChmPath &chm);
    // The names of the book's members, false when it is no readable CHM.
    static bool listMembers(const std::string &book, std::vector<std::string> &names);
};

#endif // KXCHMPATH_H
