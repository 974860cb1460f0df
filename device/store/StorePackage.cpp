#include "StorePackage.h"

#include "StorePackageReader.h"
#include "StorePageJson.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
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

namespace {

void storePackageAdviseHugePages(char *data, size_t length) {
    const uintptr_t page = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + length) & ~(page - 1);
    if (end > begin) {
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    }
}

} // namespace

int StorePackage::open(const QString &packageFile) {
    close();
    log.clear();
    indexed = true;
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly)) {
        log << QStringLiteral("can't open input file");
        return -1;
    }
    // The package stays in memory while it is open; a large one is read
    // into huge pages where the kernel offers them, which saves most of the
    // cost of touching fresh memory.
    const qint64 size = file.size();
    if (size <= 0 || size >= qint64(std::numeric_limits<int>::max())) {
        archive = file.readAll();
    } else {
        archive.resize(int(size));
        storePackageAdviseHugePages(archive.data(), size_t(size));
        const qint64 got = file.read(archive.data(), size);
        archive.resize(got < 0 ? 0 : int(got));
    }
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
    // A first walk over the block headers sizes the delivery, so a large
    // page is not copied again each time it outgrows its buffer.
    {
        StorePackageReader sizer(archive);
        sizer.seek(found->offset);
        StorePackageHeader sized;
        if (sizer.readMagic(0) == StorePackageReader::Magic::Member && sizer.readHeader(0, sized) &&
            sizer.readBlocks(sized, false, [](const unsigned char *, size_t) { return true; }) ==
                StorePackageReader::Blocks::Done &&
            sizer.walkedLength() > 0) {
            // What a header claims reserves no more than a picture may hold
            // or a page of a store package plausibly needs.
            const uint64_t most =
                image ? uint64_t(MaxImageBlocks) * 256 * 1024 : uint64_t(StorePageSizeLimit);
            (image ? imageBytes : pageText).reserve(int(std::min(sizer.walkedLength(), most)));
        }
    }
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
            if (used > size_t(StorePageSizeLimit) - size_t(pageText.size())) {
                log << QStringLiteral("page too large");
                return false;
            }
            pageText.append(reinterpret_cast<const char *>(bytes), int(used));
            return true;
        });
    if (blocks != StorePackageReader::Blocks::Done) {
        log << reader.message();
        return false;
    }
    return true;
}
