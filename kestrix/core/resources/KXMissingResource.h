#ifndef KXMISSINGRESOURCE_H
#define KXMISSINGRESOURCE_H

#include <string>

#include "KXResource.h"

// The node of every missing key: its name and value are "????????" and each
// of its children is itself.
class KXMissingResource : public KXResource {
public:
    static const std::string MissingText;

    // One node for the whole run, made on first use.
    static const KXMissingResource &instance();

    ~KXMissingResource() override;

    bool hasValue() const override;
    const std::string &value() const override;
    const KXResource &child(const std::string &key) const override;

private:
    KXMissingResource();
};

#endif // KXMISSINGRESOURCE_H
