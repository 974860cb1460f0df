#ifndef KXCOMBOOPTIONENTRY_H
#define KXCOMBOOPTIONENTRY_H

#include <string>
#include <vector>

#include "KXOptionEntry.h"

// A list of texts to pick from; an editable one also takes a typed text.
// The character forms take a null pointer as the empty text (see
// KXTextOptionEntry on overriding them).
class KXComboOptionEntry : public KXOptionEntry {
public:
    explicit KXComboOptionEntry(bool editable = false) : myIsEditable(editable) {}

    Kind kind() const override { return COMBO; }
    bool isEditable() const { return myIsEditable; }

    virtual std::string initialValue() const = 0;
    virtual std::vector<std::string> values() const = 0;
    // index is a position in values().
    virtual void onValueSelected(int index);
    virtual bool useOnValueEdited() const;
    virtual void onValueEdited(const std::string &value);
    void onValueEdited(const char *value);
    virtual void onAccept(const std::string &value) = 0;
    void onAccept(const char *value);

    // Selects the first value equal to the text; a text that is not among
    // the values selects nothing.
    void onStringValueSelected(const std::string &value);
    void onStringValueSelected(const char *value);

private:
    const bool myIsEditable;
};

#endif // KXCOMBOOPTIONENTRY_H
