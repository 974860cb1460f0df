#ifndef KXRUNNABLEWITHKEY_H
#define KXRUNNABLEWITHKEY_H

#include <string>

#include "KXRunnable.h"

class KXResource;

// A runnable with a label taken from the resource tree.
class KXRunnableWithKey : public KXRunnable {
public:
    // The resource key of the label.
    virtual std::string key() const = 0;
    // The value of the child of the node named by key(); "????????" when
    // the node has no such child or the child no value.
    virtual std::string text(const KXResource &resource) const;
    virtual bool isVisible() const;
};

#endif // KXRUNNABLEWITHKEY_H
