#ifndef KXTEXTOPTIONENTRY_H
#define KXTEXTOPTIONENTRY_H

#include <string>

#include "KXOptionEntry.h"

// A line (or lines) of text; the subclass says which kind of text control.
// The character forms take a null pointer as the empty text. A subclass that
// overrides a string form brings the character form back with a using
// declaration, so that a null pointer never reaches a string constructor.
class KXTextOptionEntry : public KXOptionEntry {
public:
    virtual std::string initialValue() const = 0;
    virtual void onAccept(const std::string &value) = 0;
    void onAccept(const char *value);
    virtual bool useOnValueEdited() const;
    virtual void onValueEdited(const std::string &value);
    void onValueEdited(const char *value);
};

#endif // KXTEXTOPTIONENTRY_H
