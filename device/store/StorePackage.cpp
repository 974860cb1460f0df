/*
 * Indexes the members of a store package and reads single ones back on request. open() walks the
 * whole archive once, writes the cover to disk on the way and notes where each accepted member
 * begins. fetch() then starts a fresh reader at such an offset and delivers the content into
 * imageBytes or pageText, depending on the suffix. The archive descriptor is shared by both and
 * has to stay open between them; close() drops it together with the index and the buffers.
 * Messages gather in log, which open() and fetch() each clear at their start.
 */
#include "StorePackage.h"

#include "StorePackageGlobals.h"
#include "StorePackageReader.h"
#include "StorePageJson.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "KXRegularFile.h"

namespace {

// A member counts as the cover when its name is a leading part of this one, so "vq_book/quillo"
// would match as well. An empty name would match too, which is why open() sorts it out beforehand.
const QByteArray StorePackageCoverName = QByteArrayLiteral("vq_book/quillocover.bmp");

QString storePackageText(const std::string &message) {
    return QString::fromLocal8Bit(message.data(), int(message.size()));
}

} // namespace

StorePackage::StorePackage(const QString &outputRoot) : root(outputRoot) {
    // Trailing slashes go because paths are joined with one of their own; the size test keeps a
    // root of "/" from becoming empty.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) {
        root.chop(1);
    }
}

StorePackage::~StorePackage() {
    close();
}

QString StorePackage::coverPath() const {
    return root + QLatin1Char('/') + QString::fromLatin1(StorePackageCoverName);
}

bool StorePackage::isImagePath(const QByteArray &path) {
    const int dot = path.lastIndexOf('.');
    if (dot < 0) {
        return false;
    }
    // Only four characters from the last dot are compared, and case counts: "a.jpg" is an image,
    // while "a.JPG" and "a.jpeg" (cut to ".jpe") are not.
    const QByteArray suffix = path.mid(dot, 4);
    return suffix == ".jpg" || suffix == ".bmp" || suffix == ".gif" || suffix == ".png";
}

void StorePackage::close() {
    if (archive >= 0) {
        ::close(archive);
        // The -1 makes a second close() harmless, as when open() closes first and the destructor
        // closes again.
        archive = -1;
    }
    members.clear();
    pageText.clear();
    imageBytes.clear();
    indexed = false;
}

bool StorePackage::writeCoverBlock(int fd, const unsigned char *bytes, size_t length) {
    while (length > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken. An
        // interrupted call is repeated; a result of zero counts as an error, so the loop cannot
        // spin without progress.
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

// Returns -1 when the file cannot be opened, 0 when the package is refused and 1 when at least one
// member was indexed. After a refusal the index is empty, but the archive stays open until close()
// or the next open().
int StorePackage::open(const QString &packageFile) {
    close();
    log.clear();
    indexed = true;
    // The file stays open while the package is: a member is read from its
    // offset when it is fetched.
    archive = KXRegularFile::openForReading(QFile::encodeName(packageFile).toStdString());
    if (archive < 0) {
        log << QStringLiteral("can't open input file");
        return -1;
    }

    QDir().mkpath(root + QStringLiteral("/vq_book"));
    StorePackageReader reader(archive);
    // Entries gather here and reach members only after the complete walk, so a package refused
    // halfway leaves no partial index.
    std::vector<Entry> walked;
    // A refused package leaves no cover of its own behind.
    bool coverMade = false;
    const auto refuse = [&]() {
        if (coverMade) {
            QFile::remove(coverPath());
        }
        return 0;
    };
    for (int k = 0;; ++k) {
        // Taken before the magic is read, because fetch() reads the magic and the header again
        // from this offset.
        const size_t offset = reader.position();
        const StorePackageReader::Magic magic = reader.readMagic(k);
        if (!reader.message().empty()) {
            log << storePackageText(reader.message());
        }
        if (magic == StorePackageReader::Magic::End) {
            break;
        }
        if (magic == StorePackageReader::Magic::Refused) {
            return refuse();
        }
        // The end mark is tested earlier, so a package with exactly MaxMembers members still
        // passes.
        if (k >= MaxMembers) {
            log << QStringLiteral("too many members");
            return refuse();
        }
        StorePackageHeader header;
        const bool accepted = reader.readHeader(k, header);
        if (!reader.message().empty()) {
            log << storePackageText(reader.message());
        }
        if (!accepted) {
            return refuse();
        }
        int coverFd = -1;
        // A skipped member stays out of the index, yet its blocks are still walked so that the
        // reader arrives at the next member.
        bool skipped = false;
        const QByteArray name = QByteArray::fromStdString(header.name);
        if (name.isEmpty()) {
            log << QStringLiteral("unknown suffix -- ignored");
            skipped = true;
        } else if (StorePackageCoverName.startsWith(name)) {
            // What the cover's blocks claim is known before a byte is
            // written: a cover larger than a panel picture, or one the
            // storage has no room for, refuses the package.
            StorePackageReader sizer(archive, reader.position());
            // The sizing uses a second reader, which leaves the position of the main one
            // untouched. If this walk does not complete, nothing is refused here; the main walk
            // below goes over the same blocks and judges them.
            if (sizer.readBlocks(header, false, [](const unsigned char *, size_t) {
                    return true;
                }) == StorePackageReader::Blocks::Done) {
                if (sizer.walkedLength() > uint64_t(StorePackageCoverLimit)) {
                    log << QStringLiteral("cover too large");
                    return refuse();
                }
                if (!storePackageHasRoom(root, qint64(sizer.walkedLength()))) {
                    log << QStringLiteral("not enough space for the cover");
                    return refuse();
                }
            }
            // Created new, never through a link, with the usual file mode.
            const QByteArray cover = QFile::encodeName(coverPath());
            coverFd = ::open(cover.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            // Set only when this call created the file, so refusing the package never removes a
            // cover that was there before.
            coverMade = coverFd >= 0;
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
            if (!reader.message().empty()) {
                log << storePackageText(reader.message());
            }
            return refuse();
        }
        if (!skipped) {
            // The stored path carries the output root, so fetch() must be asked for root, "/" and
            // member name, not for the bare name.
            walked.push_back(Entry{QFile::encodeName(root) + '/' + name, offset});
        }
    }
    members = std::move(walked);
    return members.empty() ? refuse() : 1;
}

// Takes the first member, in archive order, whose path begins with memberPath, so a shortened path
// finds one too. The previous result is dropped before the search, even if nothing is found.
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
    // An empty path is a prefix of every entry and would have matched the first one, hence the
    // separate test.
    if (found == nullptr || memberPath.isEmpty()) {
        return false;
    }
    StorePackageReader reader(archive, found->offset);
    StorePackageHeader header;
    if (reader.readMagic(0) != StorePackageReader::Magic::Member || !reader.readHeader(0, header)) {
        log << storePackageText(reader.message());
        return false;
    }
    // The suffix is judged on the requested path, not on the stored one, so a path cut off before
    // its suffix is delivered as page text.
    const bool image = isImagePath(memberPath);
    // A first walk over the block headers sizes the delivery, so a large
    // page is not copied again each time it outgrows its buffer.
    {
        StorePackageReader sizer(archive, found->offset);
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
                // The count is raised before the comparison, so exactly MaxImageBlocks pieces are
                // accepted and the next one stops the delivery.
                if (++pieces > MaxImageBlocks) {
                    log << QStringLiteral("image too large");
                    return false;
                }
                imageBytes.append(reinterpret_cast<const char *>(bytes), int(length));
                return true;
            }
            // Text ends at the first zero byte of a piece: of "ab", a zero and "cd", two bytes are
            // kept. The next piece is still appended after them.
            const void *zero = std::memchr(bytes, 0, length);
            const size_t used =
                zero != nullptr ? size_t(static_cast<const unsigned char *>(zero) - bytes) : length;
            // Comparing with the room left avoids adding two sizes. The text never exceeds the
            // limit, so the subtraction cannot wrap: with a limit of 100 and 90 bytes held, 10
            // more fit and 11 are refused.
            if (used > size_t(StorePageSizeLimit) - size_t(pageText.size())) {
                log << QStringLiteral("page too large");
                return false;
            }
            pageText.append(reinterpret_cast<const char *>(bytes), int(used));
            return true;
        });
    if (blocks != StorePackageReader::Blocks::Done) {
        log << storePackageText(reader.message());
        return false;
    }
    return true;
}
