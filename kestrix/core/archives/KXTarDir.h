#ifndef KXTARDIR_H
#define KXTARDIR_H

#include "KXArchiveDir.h"

// A tar archive seen as a folder of its regular files.
class KXTarDir : public KXArchiveDir {
public:
    explicit KXTarDir(const std::string &path);

    // The names of the regular files; followLinks does not apply.
    void collectFiles(std::vector<std::string> &names, bool followLinks) override;
};

#endif // KXTARDIR_H
