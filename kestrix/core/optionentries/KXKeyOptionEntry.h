#ifndef KXKEYOPTIONENTRY_H
#define KXKEYOPTIONENTRY_H

#include <string>
#include <vector>

#include "KXOptionEntry.h"

// Binds keys to actions: a key is picked, then one of the action names.
// Nothing on this device edits key bindings; the kind exists for pages that
// may come.
class KXKeyOptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return KEY; }

    void addActionName(const std::string &actionName) { myActionNames.push_back(actionName); }
    const std::vector<std::string> &actionNames() const { return myActionNames; }

    // The index in actionNames() of the action bound to the key.
    virtual int actionIndex(const std::string &key) = 0;
    virtual void onKeySelected(const std::string &key) = 0;
    virtual void onValueChanged(const std::string &key, int index) = 0;
    virtual void onAccept() = 0;

private:
    std::vector<std::string> myActionNames;
};

#endif // KXKEYOPTIONENTRY_H
