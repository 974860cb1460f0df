#include "StorePackage.h"

#include "StorePackageReader.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray StorePackageCoverName = QByteArrayLiteral("vq_book/quillocover.bmp");

} // namespace

StorePackage::StorePackage(const QString &outputRoot) : root(outputRoot) {
    while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) {
        root.chop(1);
    }
}

QString StorePackage::coverPath() const {
    return root + QLatin1Char('/') + QString::fromLatin1(StorePackageCoverName);
}

bool StorePackage::isImagePath(const QByteArray &path) {
    const int dot = path.lastIndexOf('.');
    if (dot < 0) {
        return false;
    }
    const QByteArray suffix = path.mid(dot, 4);
    return suffix == ".jpg" || suffix == ".bmp" || suffix == ".gif" || suffix == ".png";
}

void StorePackage::close() {
    archive.clear();
    members.clear();
    pageText.clear();
    imageBytes.clear();
    indexed = false;
}

bool StorePackage::writeCoverBlock(int fd, const unsigned char *bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            log << QStringLiteral("write error");
            return false;
        }
        bytes += written;
        length -= size_t(written);
    }
    return true;
}

int StorePackage::open(const QString &packageFile) {
    close();
    log.clear();
    indexed = true;
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly)) {
        log << QStringLiteral("can't open input file");
        return -1;
    }
    archive = file.readAll();
    file.close();

    QDir().mkpath(root + QStringLiteral("/vq_book"));
    StorePackageReader reader(archive);
    std::vector<Entry> walked;
    for (int k = 0;; ++k) {
        const size_t offset = reader.position();
        const StorePackageReader::Magic magic = reader.readMagic(k);
        if (!reader.message().isEmpty()) {
            log << reader.message();
        }
        if (magic == StorePackageReader::Magic::End) {
            break;
        }
        if (magic == StorePackageReader::Magic::Refused) {
            return 0;
        }
        if (k >= MaxMembers) {
            log << QStringLiteral("too many members");
            return 0;
        }
        StorePackageHeader header;
        const bool accepted = reader.readHeader(k, header);
        if (!reader.message().isEmpty()) {
            log << reader.message();
        }
        if (!accepted) {
            return 0;
        }
        int coverFd = -1;
        bool skipped = false;
        if (header.name.isEmpty()) {
            log << QStringLiteral("unknown suffix -- ignored");
            skipped = true;
        } else if (StorePackageCoverName.startsWith(header.name)) {
            // Created new, never through a link, with the usual file mode.
            const QByteArray cover = QFile::encodeName(coverPath());
            coverFd = ::open(cover.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (coverFd < 0) {
                log << (errno == EEXIST ? QStringLiteral("already exists; not overwritten")
                                        : QStringLiteral("can't open output file: ") +
                                              QString::fromLocal8Bit(std::strerror(errno)));
                skipped = true;
            }
        }
        bool written = true;
        const StorePackageReader::Blocks blocks =
            reader.readBlocks(header, coverFd >= 0, [&](const unsigned char *bytes, size_t length) {
                written = writeCoverBlock(coverFd, bytes, length);
                return written;
            });
        if (coverFd >= 0) {
            if (::fsync(coverFd) != 0 || ::close(coverFd) != 0) {
                written = false;
            }
        }
        if (blocks != StorePackageReader::Blocks::Done || !written) {
            if (!reader.message().isEmpty()) {
                log << reader.message();
            }
            return 0;
        }
        if (!skipped) {
            walked.push_back(Entry{QFile::encodeName(root) + '/' + header.name, offset});
        }
    }
    members = std::move(walked);
    return members.empty() ? 0 : 1;
}

bool StorePackage::fetch(const QByteArray &memberPath) {
    log.clear();
    pageText.clear();
    imageBytes.clear();
    const Entry *found = nullptr;
    for (const Entry &entry : members) {
        if (entry.path.startsWith(memberPath)) {
            found = &entry;
            break;
        }
    }
    if (found == nullptr || memberPath.isEmpty()) {
        return false;
    }
    StorePackageReader reader(archive);
    reader.seek(found->offset);
    StorePackageHeader header;
    if (reader.readMagic(0) != StorePackageReader::Magic::Member || !reader.readHeader(0, header)) {
        log << reader.message();
        return false;
    }
    const bool image = isImagePath(memberPath);
    int pieces = 0;
    const StorePackageReader::Blocks blocks =
        reader.readBlocks(header, true, [&](const unsigned char *bytes, size_t length) {
            if (image) {
                if (++pieces > MaxImageBlocks) {
                    log << QStringLiteral("image too large");
                    return false;
                }
                imageBytes.append(reinterpret_cast<const char *>(bytes), int(length));
                return true;
            }
            const void *zero = std::memchr(bytes, 0, length);
            const size_t used =
                zero != nullptr ? size_t(static_cast<const unsigned char *>(zero) - bytes) : length;
            pageText.append(reinterpret_cast<const char *>(bytes), int(used));
            return true;
        });
    if (blocks != StorePackageReader::Blocks::Done) {
        log << reader.message();
        return false;
    }
    return true;
}
