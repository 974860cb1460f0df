#ifndef KXZIPDIR_H
#define KXZIPDIR_H

#include "KXArchiveDir.h"

// A zip archive seen as a folder of its entries.
class KXZipDir : public KXArchiveDir {
public:
    explicit KXZipDir(const std::string &path);

    // Every entry name of the archive, directory entries with their
    // trailing "/"; followLinks does not apply.
    void collectFiles(std::vector<std::string> &names, bool followLinks) override;
    bool hasFile(const std::string &name) override;
};

#endif // KXZIPDIR_H
