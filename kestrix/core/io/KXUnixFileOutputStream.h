#ifndef KXUNIXFILEOUTPUTSTREAM_H
#define KXUNIXFILEOUTPUTSTREAM_H

#include <cstdio>
#include <string>

#include "KXOutputStream.h"

// Writes a disk file safely: into a temporary file beside the target
// (target + "." + six characters, mode 0600), moved over the target only
// when every write, the flush to the disk and the rename succeeded. On any
// failure the temporary file is removed and the old target stays as it was.
class KXUnixFileOutputStream : public KXOutputStream {
public:
    // When the content reaches the storage. BeforeRename waits for the
    // flush of the temporary file before the rename, so that a power loss
    // too leaves the old content or the new one. Later renames at once and
    // leaves the flush to the caller, who asks for one afterwards off its
    // thread (beside a busy writer a flush takes seconds): a killed program
    // still leaves the old content or the new one, and so does a power
    // loss on a file system that writes a file replaced by a rename before
    // the rename (ext4, ext3 ordered).
    enum class Flush { BeforeRename, Later };

    explicit KXUnixFileOutputStream(const std::string &path, Flush flush = Flush::BeforeRename);
    // Commits an open write cycle, as close does.
    ~KXUnixFileOutputStream() override;

    // Commits or drops an earlier cycle of this object first; false when
    // the temporary file cannot be made.
    bool open() override;
    void write(const char *data, std::size_t length) override;
    void write(const std::string &str) override;
    // True when the content replaced the target; false on a failure and
    // when no write cycle was open.
    bool close() override;
    // The system's error number of the first failure of the last cycle
    // (ENOSPC for a full medium); 0 when it succeeded.
    int errorNumber() const { return myErrorNumber; }

private:
    void fail();

    std::string myName;
    Flush myFlush;
    std::string myTemporaryName;
    bool myHasErrors = false;
    int myErrorNumber = 0;
    std::FILE *myFile = nullptr;
};

#endif // KXUNIXFILEOUTPUTSTREAM_H
