#ifndef KXARCHIVELISTING_H
#define KXARCHIVELISTING_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KXDir.h"
#include "KXFile.h"
#include "KXSharedPtr.h"

// The file names of the archive at the path, as its folder object lists
// them; with damaged, also whether the archive's folder (of type ArchiveDir)
// found the archive damaged. A path that opens no folder fails the test.
template <class ArchiveDir>
std::vector<std::string> archiveListing(const std::string &path, bool *damaged = nullptr) {
    std::vector<std::string> names;
    const KXSharedPtr<KXDir> dir = KXFile(path).openDirectory(false);
    EXPECT_FALSE(dir.isNull()) << path;
    if (!dir.isNull()) {
        dir->collectFiles(names, false);
        if (damaged != nullptr) {
            *damaged = dir.template dynamicCast<ArchiveDir>()->isDamaged();
        }
    }
    return names;
}

#endif // KXARCHIVELISTING_H
