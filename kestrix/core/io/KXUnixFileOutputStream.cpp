#include "KXUnixFileOutputStream.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <vector>

KXUnixFileOutputStream::KXUnixFileOutputStream(const std::string &path, Flush flush)
    : myName(path), myFlush(flush) {}

KXUnixFileOutputStream::~KXUnixFileOutputStream() {
    close();
}

void KXUnixFileOutputStream::fail() {
    if (myErrorNumber == 0) {
        myErrorNumber = errno != 0 ? errno : EIO;
    }
    myHasErrors = true;
}

bool KXUnixFileOutputStream::open() {
    close();
    myErrorNumber = 0;
    // Beside the target, so that the final rename stays on one file system.
    // mkstemp makes the file readable and writable by its owner only.
    const std::string pattern = myName + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor == -1) {
        myErrorNumber = errno;
        return false;
    }
    myTemporaryName = name.data();
    myFile = fdopen(descriptor, "w+");
    if (myFile == nullptr) {
        myErrorNumber = errno;
        ::close(descriptor);
        unlink(myTemporaryName.c_str());
        myTemporaryName.clear();
        return false;
    }
    // Each write cycle stands on its own.
    myHasErrors = false;
    return true;
}

void KXUnixFileOutputStream::write(const char *data, std::size_t length) {
    if (myFile != nullptr && length > 0 && std::fwrite(data, 1, length, myFile) < length) {
        fail();
    }
}

void KXUnixFileOutputStream::write(const std::string &str) {
    write(str.data(), str.size());
}

bool KXUnixFileOutputStream::close() {
    if (myFile == nullptr) {
        return false;
    }
    // Data still buffered may fail to reach the disk here rather than in
    // write: a full card shows up at the flush or the sync.
    if (!myHasErrors && std::fflush(myFile) != 0) {
        fail();
    }
    if (!myHasErrors && myFlush == Flush::BeforeRename && fsync(fileno(myFile)) != 0) {
        fail();
    }
    if (std::fclose(myFile) != 0) {
        fail();
    }
    myFile = nullptr;
    if (!myHasErrors && std::rename(myTemporaryName.c_str(), myName.c_str()) != 0) {
        fail();
    }
    const bool committed = !myHasErrors;
    if (!committed) {
        unlink(myTemporaryName.c_str());
    }
    myTemporaryName.clear();
    return committed;
}
