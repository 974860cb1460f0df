#include "KxChmPath.h"

#include "CHMDirectory.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXUnicodeUtil.h"

namespace {

KXSharedPtr<KXInputStream> kxChmOpenFile(const std::string &book) {
    KXSharedPtr<KXInputStream> file = KXFile(book).openInputStream();
    if (!file.isNull() && !file->open()) {
        file.reset();
    }
    return file;
}

} // namespace

bool KxChmPath::split(const std::string &path, KxChmPath &chm) {
    const std::string lower = stringToLowerCase(path);
    const std::size_t at = lower.find(".chm");
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t end = at + 4;
    if (end == path.size()) {
        chm.book = path;
        chm.member.clear();
        return true;
    }
    if (path[end] != ':') {
        return false;
    }
    chm.book = path.substr(0, end);
    chm.member = path.substr(end + 1);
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
