#ifndef BOOKSORDERACTION_H
#define BOOKSORDERACTION_H

#include "ModeDependentAction.h"

// Shows the library tree of the stored books order.
class BooksOrderAction : public ModeDependentAction {
public:
    BooksOrderAction() : ModeDependentAction(16) {}
    void run() override;
};

#endif // BOOKSORDERACTION_H
