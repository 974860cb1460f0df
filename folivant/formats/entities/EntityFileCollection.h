#ifndef ENTITYFILECOLLECTION_H
#define ENTITYFILECOLLECTION_H

#include <map>
#include <string>
#include <vector>

// The entity-definition files (".ent") of each format directory under the
// framework's "formats" folder, listed once per directory and kept for
// the program's life.
class EntityFileCollection {
public:
    static EntityFileCollection &instance();

    // The reference stays valid until the program ends.
    const std::vector<std::string> &entityFiles(const std::string &directoryName);

private:
    EntityFileCollection() = default;

    std::map<std::string, std::vector<std::string>> myCollections;
};

#endif // ENTITYFILECOLLECTION_H
