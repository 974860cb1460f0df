#ifndef KXFSDIR_H
#define KXFSDIR_H

#include "KXDir.h"

// A folder on disk; its items are separated by the file-name delimiter.
class KXFSDir : public KXDir {
public:
    explicit KXFSDir(const std::string &path);

    std::string delimiter() const override;
};

#endif // KXFSDIR_H
