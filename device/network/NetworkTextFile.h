#ifndef NETWORKTEXTFILE_H
#define NETWORKTEXTFILE_H

#include <sys/types.h>

#include <string>
#include <vector>

// The configurations and scripts the network set-up rewrites: read as
// lines, replaced whole.
class NetworkTextFile {
public:
    enum class Read { Ok, Missing, Unreadable };

    // The file's lines without their ends (a carriage return before a line
    // feed goes too; a last line without a line feed counts). Unreadable
    // when the file exists but cannot be read.
    static Read readLines(const std::string &path, std::vector<std::string> &lines);

    // Puts the content in place in one step: a temporary file in the same
    // folder, renamed over the file, which keeps those of its access rights
    // that newFileMode grants (never more); a new file gets newFileMode. The temporary file is
    // readable by its owner only, so a secret in it is never open to others. False (the old file
    // unchanged) when it cannot be written.
    static bool replace(const std::string &path, const std::string &content, mode_t newFileMode);
};

#endif // NETWORKTEXTFILE_H
