#ifndef KXREGULARFILE_H
#define KXREGULARFILE_H

#include <cerrno>
#include <string>

// The opening of a file whose name comes from outside the program (a book,
// its pictures and sheets, a dictionary's files, a package, a song). A pipe,
// socket or device standing at such a name would block a plain open, or a
// read of it, for as long as nobody writes to it, and the reader would be
// left with a frozen screen; so nothing but a regular file is opened, and
// the open itself never waits.
class KXRegularFile {
public:
    enum Links { FollowLinks, RefuseLinks };
    // errno after a refusal of something that is there but no regular file.
    static constexpr int NotRegular = EINVAL;

    // A descriptor open for reading, blocking as usual and closed on exec;
    // -1 unless the path names a regular file, errno telling why. A book
    // reached through a link is normal, so links are followed unless the
    // caller refuses them.
    static int openForReading(const std::string &path, Links links = FollowLinks);
};

#endif // KXREGULARFILE_H
