#ifndef KITLOCATION_H
#define KITLOCATION_H

#include <string>

namespace kit {

// A place in a document: a 0-based page position and a bookmark text
// (digits and ".") that finds the same place again after a new layout or
// when the document is opened again. Given back with release().
class Location {
public:
    virtual double position() const = 0;
    virtual std::string bookmark() const = 0;
    virtual void release() = 0;

protected:
    virtual ~Location() = default;
};

} // namespace kit

#endif // KITLOCATION_H
