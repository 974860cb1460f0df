#ifndef KXCHOICEOPTIONENTRY_H
#define KXCHOICEOPTIONENTRY_H

#include <string>

#include "KXOptionEntry.h"

// One of several labelled choices (radio buttons).
class KXChoiceOptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return CHOICE; }

    virtual std::string text(int index) const = 0;
    virtual int choiceNumber() const = 0;
    virtual int initialCheckedNumber() const = 0;
    virtual void onAccept(int index) = 0;
};

#endif // KXCHOICEOPTIONENTRY_H
