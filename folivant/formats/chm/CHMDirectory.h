#ifndef CHMDIRECTORY_H
#define CHMDIRECTORY_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CHMSection.h"
#include "KXSharedPtr.h"

class CHMBlockCache;
class KXInputStream;

// The directory of a CHM (ITSF) file: its members by name, and the LZX
// parameters of its compressed sections. Read once when a book opens;
// every later operation is given the file stream it works on.
class CHMDirectory {
public:
    using MemberMap = std::map<std::string, CHMDirectoryEntry>;

    explicit CHMDirectory(const std::string &path);
    ~CHMDirectory();

    // From the opened file stream standing at 0. False for a file that is
    // no CHM or whose directory or section tables are damaged.
    bool read(KXInputStream &stream);

    // Seeks the stream to a member of section 0 (name exactly as stored).
    bool seekToUncompressedMember(KXInputStream &stream, const std::string &name) const;
    // A new, unopened stream of the member's bytes (looked up
    // lower-cased), or null for a member that cannot be read this way.
    KXSharedPtr<KXInputStream> openMember(const KXSharedPtr<KXInputStream> &fileStream,
                                          const std::string &name) const;
    CHMStartFiles findStartFiles(const KXSharedPtr<KXInputStream> &fileStream) const;
    // The members opened share one decoder a section, which goes on from
    // the block decoded last; this frees them (a window of up to 2 MB
    // each) once the book is read, until a member is read again.
    void releaseDecoders() const;

    const MemberMap &members() const { return myMembers; }
    const std::vector<CHMSection> &sections() const { return mySections; }
    std::string filePath() const { return myPath; }

private:
    bool readChunks(KXInputStream &stream, std::uint32_t count);
    bool readSection(KXInputStream &stream, const std::string &name);

    std::uint64_t myContentOffset = 0;
    MemberMap myMembers;
    std::vector<std::string> mySectionNames;
    std::vector<CHMSection> mySections;
    std::vector<KXSharedPtr<CHMBlockCache>> myBlockCaches;
    const std::string myPath;
};

#endif // CHMDIRECTORY_H
