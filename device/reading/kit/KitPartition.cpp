/*
 * Turns file URLs into readable streams over the device's storage. scanRemovablePartitions must
 * run before partitionForURL can answer anything but null; the partition it then hands back
 * decodes the URL with pathOfFileURL, checks that the file exists and returns a new stream. The
 * file is opened only in readAll, so one that vanishes in between fails there.
 */
#include "KitPartition.h"

#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <memory>

#include "HexDigit.h"
#include "KXRegularFile.h"
#include "KitStream.h"

namespace {

const std::size_t KitFileStreamChunk = 64 * 1024;

class KitFileStream : public kit::Stream {
public:
    explicit KitFileStream(std::string path) : path_(std::move(path)) {}
    std::string contentType() const override { return std::string(); }
    bool readAll(std::string &bytes) override {
        QFile file;
        const int fd = KXRegularFile::openForReading(path_);
        if (fd < 0) {
            return false;
        }
        // Once this open succeeds the QFile closes the descriptor; after a failure it still
        // belongs to this method, which closes it by hand.
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        // Straight into the caller's string: read through a QByteArray, a
        // book stood in memory twice while it was handed over.
        bytes.assign(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)), '\0');
        std::size_t done = 0;
        for (;;) {
            if (done == bytes.size()) {
                if (file.atEnd()) {
                    break;
                }
                // A file that grew since its size was read.
                bytes.resize(done + KitFileStreamChunk);
            }
            const qint64 got = file.read(&bytes[done], static_cast<qint64>(bytes.size() - done));
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        // Cuts off the tail that no read filled, as when the file shrank meanwhile. After a read
        // error the bytes read so far stay in the string although the result is false.
        bytes.resize(done);
        return file.error() == QFileDevice::NoError;
    }
    // openStream makes streams with new, so the pointer is dead after this call.
    void release() override { delete this; }

private:
    std::string path_;
};

// The device's storage as one partition of file URLs; the file names are
// the device's own (the card, the flash and the program's private folders).
class KitFilePartition : public kit::Partition {
public:
    bool serves(const std::string &url) const override { return !kit::pathOfFileURL(url).empty(); }
    kit::Stream *openStream(const std::string &url, kit::StreamClient *, unsigned) override {
        const std::string path = kit::pathOfFileURL(url);
        if (path.empty() || !QFile::exists(QString::fromStdString(path))) {
            return nullptr;
        }
        return new KitFileStream(path);
    }
};

std::unique_ptr<KitFilePartition> &kitFilePartition() {
    static std::unique_ptr<KitFilePartition> partition;
    return partition;
}

} // namespace

namespace kit {

void scanRemovablePartitions() {
    // A second call keeps the partition, so pointers that partitionForURL gave out stay valid.
    if (!kitFilePartition()) {
        kitFilePartition().reset(new KitFilePartition());
    }
}

Partition *partitionForURL(const std::string &url) {
    Partition *partition = kitFilePartition().get();
    return partition != nullptr && partition->serves(url) ? partition : nullptr;
}

std::string pathOfFileURL(const std::string &url) {
    std::string rest;
    if (url.compare(0, 8, "file:///") == 0) {
        rest = url.substr(7);
    } else if (url.compare(0, 7, "file://") == 0) {
        rest = url.substr(7);
    } else if (url.compare(0, 5, "file:") == 0) {
        rest = url.substr(5);
    } else {
        return std::string();
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '+') {
            path += ' ';
        } else if (c == '%' && i + 2 < rest.size() && hexDigitValue(rest[i + 1]) >= 0 &&
                   hexDigitValue(rest[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign, which has to be written this way because
            // a bare "+" becomes a space. A "%" without two hex digits after it, as at the end of
            // "50%", is kept as it stands.
            path += static_cast<char>(hexDigitValue(rest[i + 1]) * 16 + hexDigitValue(rest[i + 2]));
            i += 2;
        } else {
            path += c;
        }
    }
    // A byte 0 would cut the name the system sees.
    if (path.find('\0') != std::string::npos) {
        return std::string();
    }
    return path;
}

} // namespace kit
