#ifndef QUITACTION_H
#define QUITACTION_H

#include "KXApplication.h"

// The framework's close: back to the mode before, or quit in book text.
class QuitAction : public KXApplication::Action {
public:
    void run() override;
};

#endif // QUITACTION_H
