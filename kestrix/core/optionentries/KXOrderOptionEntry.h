#ifndef KXORDEROPTIONENTRY_H
#define KXORDEROPTIONENTRY_H

#include <string>
#include <vector>

#include "KXOptionEntry.h"

// A list whose order the user changes; the view reorders values() in place.
class KXOrderOptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return ORDER; }

    std::vector<std::string> &values() { return myValues; }
    const std::vector<std::string> &values() const { return myValues; }

private:
    std::vector<std::string> myValues;
};

#endif // KXORDEROPTIONENTRY_H
