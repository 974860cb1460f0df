#ifndef KITPARTITION_H
#define KITPARTITION_H

#include <string>

namespace kit {

class Stream;
class StreamClient;

// A storage place of the device that serves "file:" URLs as streams.
class Partition {
public:
    virtual ~Partition() = default;
    // True when the URL names a file of this partition.
    virtual bool serves(const std::string &url) const = 0;
    // The file of the URL as a stream; null when it cannot be opened.
    virtual Stream *openStream(const std::string &url, StreamClient *client, unsigned flags) = 0;
};

// The partition that serves the URL, or null (the partitions are those the
// last scan found).
Partition *partitionForURL(const std::string &url);
// The path of a "file:" URL: "+" a space, %XX a byte; empty when the URL
// is not a file URL.
std::string pathOfFileURL(const std::string &url);

} // namespace kit

#endif // KITPARTITION_H
