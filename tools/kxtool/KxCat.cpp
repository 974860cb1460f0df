// kxtool cat PATH...: the bytes of engine paths on standard output, read
// through KXFile::openInputStream (a disk file, or an archive member at any
// depth, decoded where its name says so). A member cut short or damaged is
// an error, not short output. Several paths are written one after the
// other, as cat does; the first that fails ends the command.

#include <cstdio>
#include <string>
#include <vector>

#include "KXCheckedInputStream.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KxChmPath.h"
#include "KxCommand.h"

namespace {

int catChmMember(const KxChmPath &chm, const std::string &path) {
    const KXSharedPtr<KXInputStream> member = KxChmPath::openMember(chm);
    if (member.isNull()) {
        return kxFail("cannot open " + path);
    }
    const std::size_t size = member->openedSize();
    const int status = kxCopyToOutput(*member);
    const bool whole = member->offset() == size;
    member->close();
    if (status != 0) {
        return status;
    }
    return whole ? 0 : kxFail(path + ": data is damaged or cut short");
}

int catOne(const std::string &path) {
    KxChmPath chm;
    if (KxChmPath::split(path, chm) && !chm.member.empty()) {
        return catChmMember(chm, path);
    }
    const KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return kxFail("cannot open " + path);
    }
    const int status = kxCopyToOutput(*stream);
    if (status != 0) {
        stream->close();
        return status;
    }
    const bool damaged = KXCheckedInputStream::streamHasErrors(*stream);
    stream->close();
    if (damaged) {
        return kxFail(path + ": data is damaged or cut short");
    }
    return 0;
}

int runCat(const std::vector<std::string> &args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: kxtool cat PATH...\n");
        return 2;
    }
    // Like a reader of a book archive, keep each disk archive open while
    // its members are read: its directory is then walked once, not once a
    // member.
    KXSharedPtr<KXInputStream> heldArchive;
    std::string heldArchiveName;
    for (const std::string &path : args) {
        const std::size_t colon = path.find(':');
        if (colon != std::string::npos) {
            const std::string archive = path.substr(0, colon);
            if (archive != heldArchiveName) {
                heldArchive = KXFile(archive).openInputStream();
                heldArchiveName = archive;
            }
        }
        const int status = catOne(path);
        if (status != 0) {
            return status;
        }
    }
    return kxFlushOutput();
}

const KxCommand cat("cat", "PATH...", "the bytes of each PATH (a file or an archive member)",
                    runCat);

} // namespace
