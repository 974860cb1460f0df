#ifndef SHOWOPTIONSDIALOGACTION_H
#define SHOWOPTIONSDIALOGACTION_H

#include "KXApplication.h"

// The reading engine's options dialog.
class ShowOptionsDialogAction : public KXApplication::Action {
public:
    void run() override;
};

#endif // SHOWOPTIONSDIALOGACTION_H
