/*
 * Turns references into member names to be read. A name stays in mySeen after takeNext() removes
 * it from myPending, so pages that link to each other are not queued again.
 */
#include "CHMReferenceQueue.h"

#include "CHMReference.h"
#include "KXUnicodeUtil.h"
#include "PathHelpers.h"

std::string CHMReferenceQueue::add(const std::string &reference, bool resolve) {
    if (reference.empty()) {
        return std::string();
    }
    std::string name =
        resolve ? resolveCHMReference(myBase, reference) : decodePercentEscapes(reference);
    // "Page.htm#a" and "page.htm" become one entry; without resolving, a bare "#a" becomes empty
    // and is dropped.
    name = stringToLowerCase(name.substr(0, name.find('#')));
    if (name.empty()) {
        return name;
    }
    if (mySeen.insert(name).second) {
        myPending.push_back(name);
    }
    // A name queued earlier is returned too, so the caller gets it for every link.
    return name;
}

void CHMReferenceQueue::setBaseFromPath(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    myBase = slash == std::string::npos ? std::string()
                                        : decodePercentEscapes(path.substr(0, slash + 1));
}

std::string CHMReferenceQueue::takeNext() {
    if (myPending.empty()) {
        return std::string();
    }
    std::string name = myPending.front();
    myPending.pop_front();
    return name;
}
