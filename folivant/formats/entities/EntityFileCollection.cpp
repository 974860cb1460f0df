/*
 * Lists a format directory on its first request and answers later ones from a map, so files added
 * while the program runs are not seen.
 */
#include "EntityFileCollection.h"

#include "KXDir.h"
#include "KXFile.h"
#include "KXLibrary.h"

EntityFileCollection &EntityFileCollection::instance() {
    static EntityFileCollection *const collection = new EntityFileCollection();
    return *collection;
}

const std::vector<std::string> &
EntityFileCollection::entityFiles(const std::string &directoryName) {
    auto found = myCollections.find(directoryName);
    if (found != myCollections.end()) {
        return found->second;
    }
    // The map entry is made before the directory is opened, so a directory that cannot be opened
    // is remembered as an empty list. std::map never moves its values, which keeps earlier
    // references valid.
    std::vector<std::string> &files = myCollections[directoryName];
    const std::string path = KXLibrary::FrameworkDirectory + KXLibrary::FileNameDelimiter +
                             "formats" + KXLibrary::FileNameDelimiter + directoryName;
    KXSharedPtr<KXDir> directory = KXFile(path).openDirectory(false);
    if (!directory.isNull()) {
        std::vector<std::string> names;
        directory->collectFiles(names, false);
        const std::string suffix = ".ent";
        for (const std::string &name : names) {
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                files.push_back(directory->itemPath(name));
            }
        }
    }
    return files;
}
