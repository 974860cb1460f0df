#ifndef KXTREENODEINFO_H
#define KXTREENODEINFO_H

#include <string>

// One row of a selection dialog, as its tree handler describes it.
class KXTreeNodeInfo {
public:
    KXTreeNodeInfo(const std::string &id, const std::string &displayName,
                   const std::string &pixmapName, bool isFolder)
        : myId(id), myDisplayName(displayName), myPixmapName(pixmapName), myIsFolder(isFolder) {}

    // The node's identity for its handler (".." for a parent folder).
    const std::string &id() const { return myId; }
    const std::string &displayName() const { return myDisplayName; }
    // The name of the row's icon.
    const std::string &pixmapName() const { return myPixmapName; }
    bool isFolder() const { return myIsFolder; }

private:
    const std::string myId;
    const std::string myDisplayName;
    const std::string myPixmapName;
    const bool myIsFolder;
};

#endif // KXTREENODEINFO_H
