#ifndef KITSTREAMCLIENT_H
#define KITSTREAMCLIENT_H

#include <cstddef>
#include <string>

namespace kit {

// What a stream reports to whoever reads it.
class StreamClient {
public:
    virtual ~StreamClient() = default;
    virtual void reportProperty(const std::string &name, const std::string &value) = 0;
    virtual void reportTotalLength(std::size_t length) = 0;
    virtual void reportStreamNotice() = 0;
    virtual void reportBytesReady(std::size_t position, std::size_t bytes, bool final) = 0;
    virtual void reportStreamError(const std::string &error) = 0;
};

} // namespace kit

#endif // KITSTREAMCLIENT_H
