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
    explicit KXUnixFileOutputStream(const std::string &path);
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
    std::string myTemporaryName;
    bool myHasErrors = false;
    int myErrorNumber = 0;
    std::FILE *myFile = nullptr;
};

#endif // KXUNIXFILEOUTPUTSTREAM_H
