/*
 * Serves bytes held in memory as streams: a data: URL is decoded in full before its stream is
 * made, a text is taken unchanged. The client and flags are not used.
 */
#include "KitStream.h"

#include <QByteArray>

namespace {

class KitMemoryStream : public kit::Stream {
public:
    KitMemoryStream(std::string type, std::string bytes)
        : type_(std::move(type)), bytes_(std::move(bytes)) {}
    std::string contentType() const override { return type_; }
    bool readAll(std::string &bytes) override {
        bytes = bytes_;
        return true;
    }
    // Frees itself, so the object must come from new.
    void release() override { delete this; }

private:
    std::string type_;
    std::string bytes_;
};

} // namespace

namespace kit {

Stream *createDataURLStream(const std::string &url, StreamClient *, unsigned) {
    if (url.compare(0, 5, "data:") != 0) {
        return nullptr;
    }
    const std::size_t comma = url.find(',');
    if (comma == std::string::npos) {
        return nullptr;
    }
    std::string header = url.substr(5, comma - 5);
    const QByteArray payload = QByteArray::fromStdString(url.substr(comma + 1));
    bool base64 = false;
    const std::size_t marker = header.rfind(";base64");
    // The marker counts only at the header's end: in "image/png;base64" it starts at 9, and 9 + 7
    // is the size, 16.
    if (marker != std::string::npos && marker + 7 == header.size()) {
        base64 = true;
        header.erase(marker);
    }
    const std::size_t semicolon = header.find(';');
    // Parameters such as charset are dropped; without a semicolon npos takes the whole header.
    std::string type = header.substr(0, semicolon);
    if (type.empty()) {
        type = "text/plain";
    }
    // Percent escapes are undone first, as %2B or %3D may stand for base64's + and =.
    const QByteArray bytes = base64
                                 ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload))
                                 : QByteArray::fromPercentEncoding(payload);
    return new KitMemoryStream(type, bytes.toStdString());
}

Stream *createDataStream(const std::string &contentType, const std::string &text, StreamClient *) {
    return new KitMemoryStream(contentType, text);
}

} // namespace kit
