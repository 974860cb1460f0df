#include "KxChmPath.h"

#include "CHMDirectory.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXUnicodeUtil.h"

#include <sys/stat.h>

namespace {

KXSharedPtr<KXInputStream> kxChmOpenFile(const std::string &book) {
    KXSharedPtr<KXInputStream> file = KXFile(book).openInputStream();
    if (!file.isNull() && !file->open()) {
        file.reset();
    }
    return file;
}

} // namespace

namespace {

// Where a book's name can end: after ".chm" (any case), at the path's end
// or before the ":" that starts the member.
bool kxChmBookEnd(const std::string &path, const std::string &lower, std::size_t at) {
    const std::size_t end = at + 4;
    return lower.compare(at, 4, ".chm") == 0 && (end == path.size() || path[end] == ':');
}

bool kxIsFile(const std::string &path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

bool KxChmPath::split(const std::string &path, KxChmPath &chm) {
    // A book's own name may hold ".chm" ("book.chmcmd.chm") and so may a
    // member's ("a.chm:/old.chm:x"): the book ends at the last ".chm" whose
    // name is a file; when none is, at the last place a name can end, so
    // that the failure names the missing book.
    const std::string lower = stringToLowerCase(path);
    std::size_t chosen = std::string::npos;
    for (std::size_t at = lower.rfind(".chm"); at != std::string::npos;
         at = at == 0 ? std::string::npos : lower.rfind(".chm", at - 1)) {
        if (!kxChmBookEnd(path, lower, at)) {
            continue;
        }
        if (chosen == std::string::npos) {
            chosen = at;
        }
        if (kxIsFile(path.substr(0, at + 4))) {
            chosen = at;
            break;
        }
    }
    if (chosen == std::string::npos) {
        return false;
    }
    const std::size_t end = chosen + 4;
    chm.book = path.substr(0, end);
    chm.member = end == path.size() ? std::string() : path.substr(end + 1);
    if (!chm.member.empty() && chm.member[0] != '/') {
        chm.member = "/" + chm.member;
    }
    return true;
}

KXSharedPtr<KXInputStream> KxChmPath::openMember(const KxChmPath &chm) {
    KXSharedPtr<KXInputStream> file = kxChmOpenFile(chm.book);
    if (file.isNull()) {
        return file;
    }
    CHMDirectory directory(chm.book);
    if (!directory.read(*file)) {
        return KXSharedPtr<KXInputStream>();
    }
    KXSharedPtr<KXInputStream> member = directory.openMember(file, chm.member);
    if (!member.isNull() && !member->open()) {
        member.reset();
    }
    return member;
}

bool KxChmPath::listMembers(const std::string &book, std::vector<std::string> &names) {
    KXSharedPtr<KXInputStream> file = kxChmOpenFile(book);
    if (file.isNull()) {
        return false;
    }
    CHMDirectory directory(book);
    if (!directory.read(*file)) {
        return false;
    }
    for (const auto &member : directory.members()) {
        // The container's own bookkeeping and folder entries are no
        // members of the book.
        if (member.first.compare(0, 2, "::") != 0 && member.first.back() != '/') {
            names.push_back(member.first);
        }
    }
    return true;
}
