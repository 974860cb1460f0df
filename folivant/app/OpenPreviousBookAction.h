#ifndef OPENPREVIOUSBOOKACTION_H
#define OPENPREVIOUSBOOKACTION_H

#include "KXApplication.h"

// Opens the second book of the recent list.
class OpenPreviousBookAction : public KXApplication::Action {
public:
    bool isVisible() const override;
    void run() override;
};

#endif // OPENPREVIOUSBOOKACTION_H
