// kxtool ls PATH: the member names of an archive (or the items of a disk
// folder, folders with a trailing "/"), one a line, as KXDir lists them. An
// archive whose walk stopped at damaged or cut-short data prints what it
// found and fails.

#include <cstdio>
#include <string>
#include <vector>

#include "KXArchiveDir.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KxChmPath.h"
#include "KxCommand.h"

namespace {

int runLs(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: kxtool ls PATH\n");
        return 2;
    }
    const std::string &path = args[0];
    KxChmPath chm;
    if (KxChmPath::split(path, chm) && chm.member.empty()) {
        std::vector<std::string> members;
        if (!KxChmPath::listMembers(chm.book, members)) {
            return kxFail("cannot list " + path + ": no readable CHM book");
        }
        for (const std::string &name : members) {
            std::printf("%s\n", name.c_str());
        }
        return kxFlushOutput();
    }
    const KXSharedPtr<KXDir> directory = KXFile(path).openDirectory(false);
    if (directory.isNull()) {
        return kxFail("cannot list " + path + ": no folder or archive");
    }
    std::vector<std::string> folders;
    directory->collectSubDirs(folders, true);
    for (const std::string &name : folders) {
        std::printf("%s/\n", name.c_str());
    }
    std::vector<std::string> names;
    directory->collectFiles(names, true);
    for (const std::string &name : names) {
        std::fwrite(name.data(), 1, name.size(), stdout);
        std::fputc('\n', stdout);
    }
    if (std::fflush(stdout) != 0) {
        return kxFail("cannot write standard output");
    }
    const KXSharedPtr<KXArchiveDir> archive = directory.dynamicCast<KXArchiveDir>();
    if (!archive.isNull() && archive->isDamaged()) {
        return kxFail(path + ": archive is damaged or cut short");
    }
    return 0;
}

const KxCommand ls("ls", "PATH", "the member names of an archive, one a line", runLs);

} // namespace
