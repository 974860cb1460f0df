#ifndef KITSTREAM_H
#define KITSTREAM_H

#include <string>

namespace kit {

class StreamClient;

// The bytes of one resource (a document file, a data: URL, a text).
// Given back with release().
class Stream {
public:
    virtual std::string contentType() const = 0;
    // Reads the whole resource; false when it cannot be read.
    virtual bool readAll(std::string &bytes) = 0;
    virtual void release() = 0;

protected:
    virtual ~Stream() = default;
};

// Made by the kit: a stream over a "data:" URL (base64 or percent-encoded);
// null when the URL is not one.
Stream *createDataURLStream(const std::string &url, StreamClient *client, unsigned flags);
// Made by the kit: a stream over a text of a content type.
Stream *createDataStream(const std::string &contentType, const std::string &text,
                         StreamClient *client);

} // namespace kit

#endif // KITSTREAM_H
