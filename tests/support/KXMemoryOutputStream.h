#ifndef KXMEMORYOUTPUTSTREAM_H
#define KXMEMORYOUTPUTSTREAM_H

#include <string>
#include <vector>

#include "KXOutputStream.h"

// An output stream into memory, for tests. Every write is also kept apart,
// so that tests can check how a writer cuts its output.
class KXMemoryOutputStream : public KXOutputStream {
public:
    bool open() override {
        myData.clear();
        myPieces.clear();
        return true;
    }
    void write(const char *data, std::size_t length) override {
        myData.append(data, length);
        myPieces.emplace_back(data, length);
    }
    void write(const std::string &str) override {
        myData.append(str);
        myPieces.push_back(str);
    }
    bool close() override { return true; }

    const std::string &data() const { return myData; }
    const std::vector<std::string> &pieces() const { return myPieces; }

private:
    std::string myData;
    std::vector<std::string> myPieces;
};

#endif // KXMEMORYOUTPUTSTREAM_H
