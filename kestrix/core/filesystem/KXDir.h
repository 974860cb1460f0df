#ifndef KXDIR_H
#define KXDIR_H

#include <string>
#include <vector>

#include "KXSharedPtr.h"

// A folder whose items can be listed: a disk folder, or a zip or tar
// archive. The path is normalised by the file-system manager when the object
// is made, so a manager must be installed first.
class KXDir {
public:
    // The file-system root of the installed manager.
    static KXSharedPtr<KXDir> rootDirectory();

    explicit KXDir(const std::string &path);
    KXDir(const KXDir &) = delete;
    KXDir &operator=(const KXDir &) = delete;
    virtual ~KXDir();

    // Append to the list (which is not cleared or sorted). With
    // followLinks false, symbolic links are never listed; with it true a
    // link is listed as what it points to.
    virtual void collectSubDirs(std::vector<std::string> &names, bool followLinks) = 0;
    virtual void collectFiles(std::vector<std::string> &names, bool followLinks) = 0;
    // Whether collectFiles would list the name (links followed); an
    // archive answers from its walk, without a listing a member at a time.
    virtual bool hasFile(const std::string &name);
    // What stands between the folder's path and an item's name: "/" for
    // disk folders, ":" for archives.
    virtual std::string delimiter() const = 0;

    const std::string &path() const;
    // The last component; empty for the root "/".
    std::string name() const;
    std::string parentPath() const;
    // ".." gives the parent; otherwise path + delimiter + item ("/" + item
    // for the root).
    std::string itemPath(const std::string &itemName) const;
    bool isRoot() const;

private:
    std::string myPath;
};

#endif // KXDIR_H
