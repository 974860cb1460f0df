#ifndef CHMREFERENCEQUEUE_H
#define CHMREFERENCEQUEUE_H

#include <deque>
#include <set>
#include <string>

// Which pages of a CHM book are read, in the order they were first named,
// each once; relative links resolve against the folder of the document
// being read.
class CHMReferenceQueue {
public:
    // The stored (lower-case, fragment-free) name; "" adds nothing.
    std::string add(const std::string &reference, bool resolve);
    void setBaseFromPath(const std::string &path);
    const std::string &base() const { return myBase; }
    bool hasPending() const { return !myPending.empty(); }
    std::string takeNext();

private:
    std::string myBase = "/";
    std::set<std::string> mySeen;
    std::deque<std::string> myPending;
};

#endif // CHMREFERENCEQUEUE_H
