#ifndef KXUNIXFSDIR_H
#define KXUNIXFSDIR_H

#include "KXFSDir.h"

// A disk folder listed with opendir and readdir, in the order the system
// gives; every listing reads the folder anew.
class KXUnixFSDir : public KXFSDir {
public:
    explicit KXUnixFSDir(const std::string &path);

    void collectSubDirs(std::vector<std::string> &names, bool followLinks) override;
    void collectFiles(std::vector<std::string> &names, bool followLinks) override;

private:
    void collect(std::vector<std::string> &names, bool followLinks, bool directories);
};

#endif // KXUNIXFSDIR_H
