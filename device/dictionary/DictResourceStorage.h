#ifndef DICTRESOURCESTORAGE_H
#define DICTRESOURCESTORAGE_H

#include <string>

// The resources of a dictionary beside its information file: a folder
// "res" (files named by their keys) or a database file "res.rifo", whose
// contents this system does not read.
class DictResourceStorage {
public:
    // True when the folder holds neither form (no storage).
    bool attach(const std::string &folder);
    // 1 the folder form, 0 the database form.
    int isFolder() const { return isFolder_; }
    // The path of a resource of the folder form, or none (valid until the
    // next call).
    const char *filePathFor(const std::string &key);
    // No form supplies contents.
    const char *dataFor(const std::string &) const { return nullptr; }

private:
    int isFolder_ = 0;
    std::string folder_;
    std::string scratch_;
};

#endif // DICTRESOURCESTORAGE_H
