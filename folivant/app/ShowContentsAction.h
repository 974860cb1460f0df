#ifndef SHOWCONTENTSACTION_H
#define SHOWCONTENTSACTION_H

#include "SetModeAction.h"

// Shows the table of contents, while the book has one.
class ShowContentsAction : public SetModeAction {
public:
    ShowContentsAction();
    bool isVisible() const override;
};

#endif // SHOWCONTENTSACTION_H
